/* verquery LIST: what Windows' version functions give for each file of LIST.
 *
 * LIST holds one line per file: its path as Linux names it (the Z: drive of
 * Wine is /) and, after a tab, the string table to query ("040904B0", or
 * empty). For each file one line is printed, fields separated by tabs:
 *   - the size GetFileVersionInfoSizeW gives (0: no version resource);
 *   - the table its Properties page shows, as the translation list and the
 *     fallbacks pick it through VerQueryValueW ("?" when only the first
 *     stored table could be it, which the functions cannot name; empty when
 *     no table is named at all);
 *   - the file version of the fixed information (\), "a.b.c.d", empty when
 *     missing or damaged;
 *   - for each of the twelve standard keys, VerQueryValueW of
 *     \StringFileInfo\<table>\<key> for the table the line asks for: the
 *     value's UTF-16 units up to its NUL as hex digits, four to a unit, or
 *     "-" when the query fails.
 * The functions are called as a program calls them (GetFileVersionInfoSizeW,
 * GetFileVersionInfoW); run under Wine with a Japanese LANG, they look the
 * resource up as a Japanese system does. Built with MinGW and run under Wine,
 * this stands in for Windows in bench/verinfo/vs_windows.py.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static const wchar_t* const kKeys[12] = {
    L"Comments",       L"CompanyName",      L"FileVersion",  L"FileDescription", L"InternalName",   L"LegalTrademarks",
    L"LegalCopyright", L"OriginalFilename", L"PrivateBuild", L"ProductName",     L"ProductVersion", L"SpecialBuild",
};

static const wchar_t* const kFallbacks[3] = {L"040904B0", L"040904E4", L"04090000"};

/* Whether \StringFileInfo\<table> names a block of the buffer. */
static BOOL HasTable(void* buffer, const wchar_t* table)
{
    wchar_t path[64];
    void* value = NULL;
    UINT length = 0;
    swprintf(path, 64, L"\\StringFileInfo\\%ls", table);
    return VerQueryValueW(buffer, path, &value, &length);
}

static void PrintChoice(void* buffer)
{
    WORD* translation = NULL;
    UINT length = 0;
    wchar_t named[16];
    if (VerQueryValueW(buffer, L"\\VarFileInfo\\Translation", (void**)&translation, &length) && length >= 4) {
        swprintf(named, 16, L"%04X%04X", translation[0], translation[1]);
        if (HasTable(buffer, named)) {
            printf("\t%ls", named);
            return;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (HasTable(buffer, kFallbacks[i])) {
            printf("\t%ls", kFallbacks[i]);
            return;
        }
    }
    printf(HasTable(buffer, L"") ? "\t?" : "\t");
}

static void PrintFixed(void* buffer)
{
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT length = 0;
    if (VerQueryValueW(buffer, L"\\", (void**)&fixed, &length) && length >= sizeof *fixed &&
        fixed->dwSignature == 0xFEEF04BD)
        printf("\t%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
               HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    else
        printf("\t");
}

static void PrintValues(void* buffer, const wchar_t* table)
{
    for (int i = 0; i < 12; ++i) {
        wchar_t path[128];
        wchar_t* value = NULL;
        UINT length = 0;
        swprintf(path, 128, L"\\StringFileInfo\\%ls\\%ls", table, kKeys[i]);
        if (table[0] == 0 || !VerQueryValueW(buffer, path, (void**)&value, &length)) {
            printf("\t-");
            continue;
        }
        printf("\t");
        for (UINT unit = 0; unit < length && value[unit] != 0; ++unit)
            printf("%04X", value[unit]);
    }
}

static void Describe(const char* linuxPath, const char* table)
{
    wchar_t path[4096];
    wchar_t wideTable[64];
    char windowsPath[4096];
    snprintf(windowsPath, sizeof windowsPath, "Z:%s", linuxPath);
    for (char* c = windowsPath; *c; ++c)
        if (*c == '/')
            *c = '\\';
    MultiByteToWideChar(CP_UTF8, 0, windowsPath, -1, path, 4096);
    MultiByteToWideChar(CP_UTF8, 0, table, -1, wideTable, 64);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    printf("%lu", (unsigned long)size);
    void* buffer = size ? malloc(size) : NULL;
    if (buffer != NULL && GetFileVersionInfoW(path, 0, size, buffer)) {
        PrintChoice(buffer);
        PrintFixed(buffer);
        PrintValues(buffer, wideTable);
    }
    free(buffer);
    printf("\n");
}

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    FILE* list = fopen(argv[1], "rb");
    if (list == NULL)
        return 2;
    char line[8192];
    while (fgets(line, sizeof line, list) != NULL) {
        line[strcspn(line, "\r\n")] = 0;
        char* tab = strchr(line, '\t');
        const char* table = "";
        if (tab != NULL) {
            *tab = 0;
            table = tab + 1;
        }
        Describe(line, table);
    }
    fclose(list);
    return 0;
}
