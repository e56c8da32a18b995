#pragma once

#include <QIcon>
#include <QWidget>

namespace tintara {

// A picture drawn at its natural size from the top-left corner.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    QIcon Picture() const { return picture_; }
    void SetPicture(const QIcon& picture, QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon picture_;
    QSize size_;
};

} // namespace tintara
