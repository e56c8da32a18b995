// The yardstick for the start-up benchmark: the least a Qt Widgets program
// with the same window shape does, one main window with an empty menu bar
// and a fixed 362x338 client area, shown, then the event loop.
//
// Built with MINIMAL_WITH_TEXT it also shows text the way tinra's window
// does: Japanese menu titles in the default font and one line in each of the
// four IPA faces. That second yardstick separates what any program pays for
// showing such text (font database, faces, shaping) from what tinra adds.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#ifdef MINIMAL_WITH_TEXT
#include <QLabel>
#include <QMenu>

namespace {

void AddMenus(QMenuBar* bar)
{
    for (const char* title : {"ファイル(&F)", "編集(&E)", "ヘルプ(&H)"})
        bar->addMenu(QString::fromUtf8(title));
}

void AddLines(QWidget* client)
{
    const char* const faces[] = {"IPAPGothic", "IPAGothic", "IPAPMincho", "IPAMincho"};
    int top = 16;
    for (const char* face : faces) {
        auto* line = new QLabel(QStringLiteral("HTML = #808080 128 80"), client);
        QFont font(QString::fromLatin1(face));
        font.setPixelSize(16);
        line->setFont(font);
        line->move(16, top);
        top += 28;
    }
}

} // namespace
#endif

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    QMenuBar* bar = window.menuBar(); // created, as the measured program has one
    auto* client = new QWidget(&window);
    client->setFixedSize(362, 338);
#ifdef MINIMAL_WITH_TEXT
    AddMenus(bar);
    AddLines(client);
#else
    (void)bar;
#endif
    window.setCentralWidget(client);
    window.show();
    return application.exec();
}
