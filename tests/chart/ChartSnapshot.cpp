// Renders both chart panels after the first example's two commands, side by side as the window
// places them (Chart2 over the right edge of Chart1), into the PNG file named on the command
// line: the picture of the charts in the README (docs/charts.png).

#include "ChartPanels.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    ChartPanels panels;
    panels.CvCommand(ChartPanels::Example());
    panels.InvC2Command(ChartPanels::Example());

    QPixmap picture(784, 250);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, panels.Chart1->grab());
    painter.drawPixmap(384, 0, panels.Chart2->grab());
    painter.end();
    return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
