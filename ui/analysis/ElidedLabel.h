#pragma once

// A line of text of one fixed height, whatever its length: a text wider than the label is cut
// in the middle with "…" (a file name keeps its end, which carries T or f), and the whole text is
// then its tooltip. So a status that grows never moves the controls below it.
//   "曲線 19 本。選んだ曲線: solarcell_CIGS_sample-A_run3_T120K.txt 120 K、64 点" in 300 px
//     -> "曲線 19 本。選んだ曲線: solarc…T120K.txt 120 K、64 点", tooltip the whole text
//   "曲線 1 本" -> "曲線 1 本", no tooltip

#include <QFrame>
#include <QString>

class ElidedLabel : public QFrame {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, QWidget* parent);

    QString text() const { return whole; }
    void setText(const QString& text);
    void clear() { setText(QString()); }
    // Whether the text is cut to fit the label's width.
    bool Elided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateToolTip();

    QString whole;
};
