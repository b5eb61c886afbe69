// The yardsticks of the start-up benchmark: a Qt Widgets program that shows one empty window,
// or, with the argument "label", one window with a single caption in the window's font, which
// is what any window with Japanese text pays for fontconfig and the IPA face.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    if (argc > 1 && std::strcmp(argv[1], "label") == 0) {
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(16);
        font.setBold(true);
        auto* label = new QLabel(QStringLiteral("ドナー密度N"), &window);
        label->setFont(font);
    }
    window.show();
    return application.exec();
}
