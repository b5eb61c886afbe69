// A yardstick of the start-up benchmark: a window with the menu bar of the main window and one
// text in each font that the main window shows at start, set by the program's own ApplyControlFonts
// and ChartFont: a caption in each of the four caption fonts, an empty field in the field font and
// the chart title. What it takes beyond the minimal window is what fontconfig, FreeType and
// HarfBuzz cost for the fonts that the window's look asks for, whatever else the window holds.

#include "chart/ChartLayout.h"
#include "ui/ControlFonts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {

// The chart panels show nothing but their title at start.
class ChartTitle final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(ChartFont());
        painter.setPen(Qt::blue);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("TChart"));
    }
};

// A control named like the window's one with the same font.
template <typename Control> void AddControl(QWidget& parent, const char* name, const char* text) {
    auto* control = new Control(QString::fromUtf8(text), &parent);
    control->setObjectName(QLatin1String(name));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(796, 473);
    window.menuBar()->addMenu(QStringLiteral("ファイル"));
    auto* controls = new QWidget(&window);
    window.setCentralWidget(controls);
    AddControl<QLabel>(*controls, "Label1", "ドナー密度N");
    AddControl<QLabel>(*controls, "Label3", "D");
    AddControl<QLabel>(*controls, "Label12", "-1");
    AddControl<QLabel>(*controls, "Label7", "×10");
    AddControl<QLineEdit>(*controls, "Edit1", "");
    ApplyControlFonts(*controls);
    int top = 0;
    for (QWidget* control : controls->findChildren<QWidget*>()) {
        control->move(0, top);
        control->adjustSize();
        top += 30;
    }
    auto* title = new ChartTitle(controls);
    title->setGeometry(200, 0, 400, 250);
    window.show();
    return application.exec();
}
