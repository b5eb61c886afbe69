// Renders the chart panels of the real main window after the first example's two commands
// (N 1, e 16, ε 11.9, V_d 0.8, S 1) into the PNG file named on the command line: the picture
// of the charts in the README (docs/charts.png).

#include "chart/TChart.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    WindowDriver driver;
    TForm1& form = driver.Window();
    driver.TypeParameters(kFirstExample);
    form.Button1->click();
    form.Button2->click();

    // Both panels as they lie in the window, Chart2 over the right edge of Chart1.
    QWidget* area = form.Chart1->parentWidget();
    const QRect panels = form.Chart1->geometry().united(form.Chart2->geometry());
    return area->grab(panels).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
