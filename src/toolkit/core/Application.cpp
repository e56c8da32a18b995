/*
 * Shows the program's message and error boxes. Each message is packed into a request that goes to
 * the presenter if one is set, and otherwise to a modal Qt box that blocks until closed. Errors
 * take the same path, and the state lives in the one object Application() creates on its first
 * call.
 */
#include "toolkit/core/Application.h"

#include "toolkit/core/TextPlacement.h"
#include "toolkit/window/OwnFrame.h"

#include <QApplication>
#include <QMessageBox>

namespace tintara {
namespace {

void ShowModalBox(const MessageBoxRequest& request)
{
    const QMessageBox::Icon icon = (request.flags & MB_ICONSTOP) ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, request.caption, WithLineBreaks(request.text), QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    UseOwnDialogFrameOnWayland(&box);
    box.exec();
}

} // namespace

QString TApplication::ExeName() const
{
    return QCoreApplication::applicationFilePath();
}

void TApplication::MessageBox(const QString& text, const QString& caption, unsigned flags)
{
    const MessageBoxRequest request{text, caption, flags};
    if (presenter_)
        presenter_(request);
    else
        ShowModalBox(request);
}

QString ErrorBoxText(const QString& message)
{
    // "Failed" becomes "Failed.", while "Done!" stays because "!" sorts before "."; back() needs a
    // non-empty string, so emptiness is tested first.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void TApplication::ShowException(const QString& message)
{
    MessageBox(ErrorBoxText(message), title_, MB_OK | MB_ICONSTOP);
}

TApplication::Presenter TApplication::SetPresenter(Presenter presenter)
{
    // After the swap the parameter holds the previous presenter; setting an empty one brings the
    // modal box back.
    std::swap(presenter_, presenter);
    return presenter;
}

TApplication& Application()
{
    static TApplication application;
    return application;
}

} // namespace tintara
