/*
 * Wraps the application's style so that asking for a standard icon without an option loads no
 * picture yet. The style returns a QIcon around an engine that remembers the request. Painting and
 * size queries all go through Icon(), which asks the base style on first use and keeps the answer.
 */
#include "toolkit/theme/DeferredIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

namespace tintara {
namespace {

// Asks the style for its icon the first time the icon is needed.
class DeferredIconEngine : public QIconEngine {
public:
    // The const is dropped only so that QPointer can track the widget, which may be destroyed
    // before the icon is needed.
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(style), which_(which), widget_(const_cast<QWidget*>(widget))
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("tintara-deferred"); }
    // Copies the icon if it is already made; otherwise the copy asks the style for itself later.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Icon()
    {
        // One attempt only: if the style is gone by then, the icon stays empty.
        if (!made_) {
            made_ = true;
            if (style_)
                icon_ = style_->standardIcon(which_, nullptr, widget_);
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<QWidget> widget_;
    bool made_ = false;
    QIcon icon_;
};

class DeferredIconStyle : public QProxyStyle {
public:
    explicit DeferredIconStyle(const QString& key) : QProxyStyle(key) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // An option describes the moment it was asked for; such an icon is made now.
        if (option)
            return QProxyStyle::standardIcon(which, option, widget);
        // The engine gets the base style, since asking this one again would only return another
        // deferred icon.
        return QIcon(new DeferredIconEngine(baseStyle(), which, widget));
    }
};

} // namespace

void DeferStandardIcons()
{
    // The base is created afresh from the current style's name, because setStyle may delete the
    // style in use.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()->name()));
}

} // namespace tintara
