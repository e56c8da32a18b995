/*
 * Lets a widget take dropped text by filtering its drag events instead of subclassing it.
 * Entering, moving and dropping all go through the same check, and the handler runs only after a
 * drop has passed it.
 */
#include "toolkit/TextDrop.h"

#include "toolkit/Events.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace tintara {
namespace {

// Only text offered as a copy is taken: a move would make the source delete it.
bool OffersTextToCopy(const QDropEvent& event)
{
    return event.mimeData() && event.mimeData()->hasText() && (event.possibleActions() & Qt::CopyAction);
}

class TextDropFilter : public QObject {
public:
    TextDropFilter(QWidget* target, TTextDropEvent onDrop)
        : QObject(target), target_(target), onDrop_(std::move(onDrop))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != target_)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        // Both drag event classes derive from QDropEvent, so one cast serves them. Returning true
        // keeps the event from the target's own handlers, even when the drag was refused.
        case QEvent::DragMove: Answer(*static_cast<QDropEvent*>(event)); return true;
        case QEvent::Drop:
            if (Answer(*static_cast<QDropEvent*>(event))) {
                const QString text = static_cast<QDropEvent*>(event)->mimeData()->text();
                RunReportingErrors([&] { onDrop_(target_, text); });
            }
            return true;
        default: return false;
        }
    }

private:
    static bool Answer(QDropEvent& event)
    {
        if (!OffersTextToCopy(event)) {
            event.ignore();
            return false;
        }
        // The action is set explicitly because the source may have proposed a move while also
        // allowing a copy.
        event.setDropAction(Qt::CopyAction);
        event.accept();
        return true;
    }

    QWidget* target_;
    TTextDropEvent onDrop_;
};

} // namespace

void AcceptTextDrops(QWidget* target, TTextDropEvent onDrop)
{
    target->setAcceptDrops(true);
    // The filter is a child of the target and is deleted with it.
    target->installEventFilter(new TextDropFilter(target, std::move(onDrop)));
}

} // namespace tintara
