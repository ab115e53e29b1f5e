#pragma once

#include <QLabel>

namespace gui {

// A label for one value whose text may be far wider than the room it gets.
// A text that does not fit is drawn as its two ends around an ellipsis, so a
// reader sees that part of it is missing; text() stays the whole text, and so
// do the tool tip (broken into lines where the screen is too narrow for it),
// the selection, a copy and the accessible name. The size
// hints leave the text's length out: a long value never widens the window.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit ValueLabel(QWidget* Parent = nullptr);

    // The text as drawn: the whole text, or its two ends around an ellipsis.
    QString ShownText() const;
    bool IsCut() const { return ShownText() != text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    QRect TextRect() const;
    // The whole text for the tip shown at the global point At, broken into
    // lines no wider than the screen there holds.
    QString TipText(const QPoint& At) const;
    void SelectWholeText();
};

}  // namespace gui
