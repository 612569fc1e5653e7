#pragma once
// The 3-D command button and panel of the original: a button whose caption breaks onto centred lines where its
// spacing groups it (CaptionLines.h), and a raised or sunken panel with a caption.
#include <QFrame>
#include <QPushButton>

namespace qel::ui {

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);
    // The caption's lines as the button shows them.
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect captionRect() const;
};

class Panel3D : public QFrame {
    Q_OBJECT
public:
    enum class Bevel { Raised, Sunken, None };
    explicit Panel3D(const QString& caption = {}, QWidget* parent = nullptr, Bevel bevel = Bevel::Raised);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setAlignment(Qt::Alignment a);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    Qt::Alignment align_ = Qt::AlignCenter;
};

// Twips of the original's designs in pixels (15 twips a pixel).
constexpr int px(int twips) { return (twips + 7) / 15; }
QRect twipsRect(int left, int top, int width, int height);

}  // namespace qel::ui
