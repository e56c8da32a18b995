/*
 * Installs and removes the Japanese translation of Qt's own texts. The translator is a child of
 * the application object and is found again by its object name, so no pointer to it is kept here.
 */
#include "toolkit/core/Application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tintara {
namespace {

const QString kTranslatorName = QStringLiteral("QtJapanese");

} // namespace

QString QtTranslationsDirectory()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool LoadQtJapanese(const QString& directory)
{
    // Removing the old translator first keeps at most one under this name; if loading then fails,
    // Qt's English texts remain.
    UnloadQtJapanese();
    auto* translator = new QTranslator(QCoreApplication::instance());
    translator->setObjectName(kTranslatorName);
    if (!translator->load(QStringLiteral("qtbase_ja"), directory)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void UnloadQtJapanese()
{
    // Without an application object there is no parent to search.
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    // Deleting a translator removes it from the application.
    delete application->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly);
}

} // namespace tintara
