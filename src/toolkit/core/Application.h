#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QWidget;

namespace tintara {

// Message box flags, as the program passes them.
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_ICONSTOP = 0x10;

struct MessageBoxRequest {
    QString text;
    QString caption;
    unsigned flags = MB_OK;
};

// The application object: its title, its executable, its icon, its message
// box and the default error box for errors that escape an event handler.
class TApplication {
public:
    using Presenter = std::function<void(const MessageBoxRequest&)>;

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // The full path of the running program's own file.
    QString ExeName() const;

    // The first form created; dialogs centre over it.
    QWidget* MainWindow() const { return mainWindow_; }
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }

    QIcon Icon() const { return icon_; }
    void SetIcon(const QIcon& icon) { icon_ = icon; }

    // A modal box with one OK button, owned by the application: all of its
    // windows are disabled until the box is closed.
    void MessageBox(const QString& text, const QString& caption, unsigned flags);

    // The default error box: the message with a full stop appended when its
    // last character sorts after ".", titled with the application title, one
    // OK button and a stop icon.
    void ShowException(const QString& message);

    // Tests replace the presenter to see the boxes without a modal loop.
    // Returns the previous presenter.
    Presenter SetPresenter(Presenter presenter);

private:
    QString title_;
    QIcon icon_;
    QWidget* mainWindow_ = nullptr;
    Presenter presenter_;
};

TApplication& Application();

// The text of the default error box for a message.
QString ErrorBoxText(const QString& message);

// Where Qt's translations of its own texts are installed.
QString QtTranslationsDirectory();

// Puts Qt's own texts (the colour dialog, message-box buttons, the sliders'
// context menu) into Japanese, whatever the user's locale, so that they
// match the program's Japanese interface. Loads qtbase_ja from directory;
// without it Qt's English texts stay and the program runs on. Returns
// whether the translation was loaded. Loading again replaces it.
bool LoadQtJapanese(const QString& directory = QtTranslationsDirectory());

// Puts Qt's own texts back into English.
void UnloadQtJapanese();

} // namespace tintara
