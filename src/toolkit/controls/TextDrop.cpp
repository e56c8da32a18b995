/*
 * Gives a widget text and colour drops through an event filter, so its class needs no drag
 * handlers of its own. While a drag is over the target, Answer decides from the offered formats
 * and actions whether it can be taken; on the drop it decides once more, and Take then hands the
 * data to one of the two handlers.
 */
#include "toolkit/controls/TextDrop.h"

#include "toolkit/core/Clipboard.h"
#include "toolkit/core/Events.h"

#include <QColor>
#include <QDropEvent>
#include <QMimeData>
#include <QRgba64>
#include <QWidget>

#include <array>
#include <cstring>

namespace tintara {
namespace {

const QString kColorMime = QStringLiteral("application/x-color");

// Qt and GTK put four 16-bit channels (red, green, blue, alpha) in the
// machine's byte order; a drag from this process may hold a QColor instead.
std::optional<QRgba64> DraggedColor(const QMimeData& data)
{
    const QByteArray bytes = data.data(kColorMime);
    std::array<quint16, 4> channels{};
    if (bytes.size() == static_cast<qsizetype>(sizeof channels)) {
        std::memcpy(channels.data(), bytes.constData(), sizeof channels);
        return QRgba64::fromRgba64(channels[0], channels[1], channels[2], channels[3]);
    }
    // Reached when the bytes are not exactly four channels, 8 bytes in all; data without a colour
    // gives an invalid QColor and so no result.
    const QColor color = qvariant_cast<QColor>(data.colorData());
    if (color.isValid())
        return color.rgba64();
    return std::nullopt;
}

std::optional<TColor> OpaqueColor(QRgba64 color)
{
    if (!color.isOpaque())
        return std::nullopt;
    // Red goes in the lowest byte: red 255, green 128, blue 0 become 0x0080FF.
    return static_cast<TColor>(color.red8()) | (static_cast<TColor>(color.green8()) << 8) |
        (static_cast<TColor>(color.blue8()) << 16);
}

class TextDropFilter : public QObject {
public:
    TextDropFilter(QWidget* target, TTextDropEvent onDrop, TColorDropEvent onColorDrop)
        : QObject(target), target_(target), onDrop_(std::move(onDrop)), onColorDrop_(std::move(onColorDrop))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != target_)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        // Both drag events derive from QDropEvent, so the cast holds. Returning true keeps the
        // target's own handling from changing the answer.
        case QEvent::DragMove: Answer(*static_cast<QDropEvent*>(event)); return true;
        case QEvent::Drop:
            if (Answer(*static_cast<QDropEvent*>(event)))
                Take(*static_cast<QDropEvent*>(event)->mimeData());
            return true;
        default: return false;
        }
    }

private:
    static bool HasText(const QMimeData& data) { return data.hasText() || data.hasHtml(); }

    // Without a colour handler a drag that holds only a colour is refused.
    bool TakesColor(const QMimeData& data) const { return onColorDrop_ && data.hasFormat(kColorMime); }

    // Only what is offered as a copy is taken: a move would make the source delete it.
    bool Answer(QDropEvent& event) const
    {
        const QMimeData* data = event.mimeData();
        if (!data || !(HasText(*data) || TakesColor(*data)) || !(event.possibleActions() & Qt::CopyAction)) {
            event.ignore();
            return false;
        }
        event.setDropAction(Qt::CopyAction);
        event.accept();
        return true;
    }

    void Take(const QMimeData& data)
    {
        if (TakesColor(data)) {
            // A colour that is read but not opaque still counts as taken: the handler runs with no
            // colour, and the text is not used. Only a colour that cannot be read falls through to
            // the text.
            if (const auto color = DraggedColor(data)) {
                RunReportingErrors([&] { onColorDrop_(target_, OpaqueColor(*color)); });
                return;
            }
        }
        if (HasText(data)) {
            const QString text = PlainTextOf(data);
            RunReportingErrors([&] { onDrop_(target_, text); });
        }
    }

    QWidget* target_;
    TTextDropEvent onDrop_;
    TColorDropEvent onColorDrop_;
};

} // namespace

void AcceptTextDrops(QWidget* target, TTextDropEvent onDrop, TColorDropEvent onColorDrop)
{
    target->setAcceptDrops(true);
    target->installEventFilter(new TextDropFilter(target, std::move(onDrop), std::move(onColorDrop)));
}

} // namespace tintara
