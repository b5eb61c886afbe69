// The window as laid out: components, places, fonts, stacking, focus, menu, resizing.

#include "chart/TChart.h"
#include "chart/TFastLineSeries.h"
#include "tests/support/WindowDriver.h"
#include "ui/FileDialogs.h"

#include <QAction>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Every component with the member that reaches it, in the order of declaration.
std::vector<std::pair<QString, QObject*>> Components(TForm1& f) {
    // The 60 pairs follow the declaration order, which differs from kCreationOrder: Label7 comes
    // between Edit3 and Edit4 here but right after Label6 there.
    return {{"Label1", f.Label1},
            {"Label2", f.Label2},
            {"Label3", f.Label3},
            {"Label4", f.Label4},
            {"Label5", f.Label5},
            {"Label6", f.Label6},
            {"Edit1", f.Edit1},
            {"Edit2", f.Edit2},
            {"Edit3", f.Edit3},
            {"Label7", f.Label7},
            {"Edit4", f.Edit4},
            {"Button1", f.Button1},
            {"Label8", f.Label8},
            {"Label9", f.Label9},
            {"Edit5", f.Edit5},
            {"Edit6", f.Edit6},
            {"Label11", f.Label11},
            {"Label12", f.Label12},
            {"Label13", f.Label13},
            {"Label14", f.Label14},
            {"Label15", f.Label15},
            {"Edit7", f.Edit7},
            {"Button2", f.Button2},
            {"Label10", f.Label10},
            {"Label16", f.Label16},
            {"Label17", f.Label17},
            {"Edit8", f.Edit8},
            {"Label18", f.Label18},
            {"Edit9", f.Edit9},
            {"Label19", f.Label19},
            {"Edit10", f.Edit10},
            {"Label20", f.Label20},
            {"Edit11", f.Edit11},
            {"Label21", f.Label21},
            {"Label22", f.Label22},
            {"Label23", f.Label23},
            {"Label24", f.Label24},
            {"Label25", f.Label25},
            {"Chart1", f.Chart1},
            {"Series2", f.Series2},
            {"Chart2", f.Chart2},
            {"Series1", f.Series1},
            {"Label26", f.Label26},
            {"Label27", f.Label27},
            {"Label28", f.Label28},
            {"Label29", f.Label29},
            {"Label30", f.Label30},
            {"Label31", f.Label31},
            {"Label32", f.Label32},
            {"Label33", f.Label33},
            {"Label34", f.Label34},
            {"Label35", f.Label35},
            {"Label36", f.Label36},
            {"MainMenu2", f.MainMenu2},
            {"File1", f.File1},
            {"Open1", f.Open1},
            {"Save1", f.Save1},
            {"Exit1", f.Exit1},
            {"OpenDialog1", f.OpenDialog1},
            {"SaveDialog1", f.SaveDialog1}};
}

// Prefixes are tested before the map, so any Label, Edit, Button, Chart or Series name is classed
// by its prefix alone; a name found nowhere yields an empty QString from QMap::value, which fails
// the class comparison.
QString ClassOf(const QString& name) {
    if (name.startsWith("Label")) {
        return "QLabel";
    }
    if (name.startsWith("Edit")) {
        return "QLineEdit";
    }
    if (name.startsWith("Button")) {
        return "QPushButton";
    }
    if (name.startsWith("Chart")) {
        return "TChart";
    }
    if (name.startsWith("Series")) {
        return "TFastLineSeries";
    }
    const QMap<QString, QString> others{
        {"MainMenu2", "QMenuBar"},     {"File1", "QMenu"},   {"Open1", "QAction"},
        {"Save1", "QAction"},          {"Exit1", "QAction"}, {"OpenDialog1", "TOpenDialog"},
        {"SaveDialog1", "TSaveDialog"}};
    return others.value(name);
}

// The controls in the order the layout creates them; a later one lies above an earlier one.
const QStringList kCreationOrder{
    "Label1",  "Label2",  "Label3",  "Label4",  "Label5",  "Label6",  "Label7",  "Label8",
    "Label9",  "Label11", "Label12", "Label13", "Label14", "Label15", "Label10", "Label16",
    "Label17", "Label18", "Label19", "Label20", "Label21", "Label22", "Label23", "Label24",
    "Label25", "Label26", "Label27", "Label28", "Label29", "Label30", "Label31", "Label32",
    "Label33", "Label34", "Label35", "Label36", "Edit1",   "Edit2",   "Edit3",   "Edit4",
    "Button1", "Edit5",   "Edit6",   "Edit7",   "Button2", "Edit8",   "Edit9",   "Edit10",
    "Edit11",  "Chart1",  "Chart2"};

// left and top are where the text starts, i.e. the label's position plus its left contents margin;
// pixelHeight is the font's pixel size.
struct LabelRow {
    const char* name;
    const char* caption;
    int left;
    int top;
    int pixelHeight;
    bool bold;
};

// One row for each of the 36 labels, in creation order. The 11-pixel rows are the small parts of
// the formulas, such as the "-3" after "cm". Label7 is the only label that is not bold.
const LabelRow kLabels[] = {
    {"Label1", "ドナー密度N", 8, 0, 16, true},
    {"Label2", "半導体の比誘電率ε", 8, 32, 16, true},
    {"Label3", "D", 96, 8, 12, true},
    {"Label4", "S", 160, 40, 12, true},
    {"Label5", "拡散電位V", 424, 8, 16, true},
    {"Label6", "d", 504, 8, 16, true},
    {"Label7", "×10", 264, 8, 16, false},
    {"Label8", "C=S×(", 16, 120, 16, true},
    {"Label9", "(", 96, 152, 16, true},
    {"Label11", "-V)", 160, 152, 16, true},
    // Raised by 2 from 144: the IPA "1" would reach into the box of Label15 below it.
    {"Label12", "-1", 184, 142, 11, true},
    {"Label13", ")", 265, 152, 16, true},
    {"Label14", "1/2", 272, 144, 11, true},
    {"Label15", "×10", 192, 152, 16, true},
    {"Label10", "1/C", 320, 120, 16, true},
    {"Label16", "2", 352, 120, 11, true},
    {"Label17", "=", 360, 120, 16, true},
    {"Label18", "(", 456, 152, 16, true},
    {"Label19", "-V)×10", 536, 152, 16, true},
    {"Label20", "電極面積S", 432, 40, 16, true},
    {"Label21", "cm", 352, 8, 16, true},
    {"Label22", "-3", 376, 8, 11, true},
    {"Label23", "V", 632, 8, 16, true},
    {"Label24", "mm", 624, 40, 16, true},
    // Moved from 648 to follow the IPA "mm", which is 2 pixels wider than the design's font.
    {"Label25", "2", 652, 40, 11, true},
    {"Label26", "2(Vd-V)/(ε×q×N ", 376, 120, 16, true},
    {"Label27", "D", 528, 128, 11, true},
    {"Label28", ")", 568, 120, 16, true},
    {"Label29", "=", 360, 144, 16, true},
    {"Label30", "ε×q×N", 72, 120, 16, true},
    {"Label31", "D", 144, 128, 11, true},
    {"Label32", "/2(Vd-V))", 152, 120, 16, true},
    {"Label33", "1/2", 224, 112, 11, true},
    {"Label34", "=(", 24, 152, 16, true},
    {"Label35", "×S", 536, 120, 16, true},
    {"Label36", "2", 560, 112, 11, true},
};

// Where a label's text leaves ink, in its parent's coordinates. The faint anti-aliasing fringe
// (less than a quarter of the text's contrast) does not count: where the design's boxes abut
// exactly, the wider IPA glyphs let it touch the neighbour by a pixel.
QRect InkRect(QLabel* label) {
    // grab renders the label with its filled background (labels() checks autoFillBackground), so
    // the background gray is a reliable reference.
    const QImage image = label->grab().toImage();
    const int background = qGray(label->palette().color(QPalette::Window).rgb());
    const int text = qGray(label->palette().color(QPalette::WindowText).rgb());
    // Example: a background gray of 240 and a text gray of 0 give a threshold of 60, so only
    // pixels whose gray lies below 180 count as ink.
    const int threshold = std::abs(background - text) / 4;
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (std::abs(qGray(image.pixel(x, y)) - background) > threshold) {
                // Uniting 1x1 rectangles grows the bounding box of all ink; if no pixel passes the
                // threshold, ink stays a null rectangle.
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    // grab works in device pixels, so the box is widened outward to whole logical pixels. At ratio
    // 2, ink on device columns 3 to 6 gives left floor(1.5)=1 and right ceil(7/2)-1=3.
    const qreal ratio = image.devicePixelRatio();
    const QRect logical(QPoint(static_cast<int>(std::floor(ink.left() / ratio)),
                               static_cast<int>(std::floor(ink.top() / ratio))),
                        QPoint(static_cast<int>(std::ceil((ink.right() + 1) / ratio)) - 1,
                               static_cast<int>(std::ceil((ink.bottom() + 1) / ratio)) - 1));
    // Moved into the parent's coordinates so it can be compared directly with the geometries of
    // sibling controls.
    return logical.translated(label->pos());
}

} // namespace

// One window, shown in initTestCase, is shared by most tests, so a test that moves the focus puts
// it back. Tests that need the start state or resize the window build their own WindowDriver.
class LayoutTest : public QObject {
    Q_OBJECT

private:
    WindowDriver window;
    TForm1& Form() { return window.Window(); }

private slots:
    void initTestCase() { QVERIFY(window.Show()); }

    // findChildren searches all descendants, so each name must be unique across the whole tree.
    // className gives the most derived class, so a subclass of QLabel would fail.
    void everyComponentHasItsNameClassAndMember() {
        const auto components = Components(Form());
        QCOMPARE(components.size(), std::size_t{60});
        for (const auto& [name, member] : components) {
            const QList<QObject*> named = Form().findChildren<QObject*>(name);
            QVERIFY2(named.size() == 1, qPrintable(name));
            QCOMPARE(named.constFirst(), member);
            QCOMPARE(QString(member->metaObject()->className()), ClassOf(name));
        }
    }

    // A widget's children() list is also its stacking order, a raised widget moving to the end.
    // Comparing the whole list also requires ClientControls to hold nothing but these 51 controls.
    void controlsAreCreatedAndStackedInLayoutOrder() {
        QStringList order;
        for (QObject* child : Form().ClientControls->children()) {
            order.append(child->objectName());
        }
        QCOMPARE(order, kCreationOrder);
        const QObjectList formChildren = Form().children();
        QVERIFY(formChildren.indexOf(Form().OpenDialog1) <
                formChildren.indexOf(Form().SaveDialog1));
        // The charts hold crossed series: Chart1 shows Series2 and Chart2 shows Series1. Only
        // Chart2 is drawn in 3D.
        QCOMPARE(Form().Chart1->SeriesList().size(), 1);
        QCOMPARE(Form().Chart1->SeriesList().at(0), Form().Series2);
        QCOMPARE(Form().Chart2->SeriesList().size(), 1);
        QCOMPARE(Form().Chart2->SeriesList().at(0), Form().Series1);
        QCOMPARE(Form().Chart1->View3D(), false);
        QCOMPARE(Form().Chart2->View3D(), true);
    }

    // The 830x477 frame includes the window decoration; the controls keep a fixed 784x434 inside
    // the scroll area under the menu bar.
    void windowCaptionPlaceAndClientArea() {
        QCOMPARE(Form().windowTitle(), QString("Form1"));
        QCOMPARE(Form().frameGeometry(), QRect(227, 184, 830, 477));
        QCOMPARE(Form().menuBar(), Form().MainMenu2);
        QCOMPARE(Form().centralWidget(), Form().ClientArea);
        QCOMPARE(Form().ClientArea->widget(), Form().ClientControls);
        QCOMPARE(Form().ClientControls->geometry(), QRect(0, 0, 784, 434));
        QCOMPARE(Form().palette().color(QPalette::Window),
                 Form().palette().color(QPalette::Button));
    }

    // The fields are 24 pixels high and the buttons 25. Chart1 spans x 0 to 399 and Chart2 starts
    // at 384, so they overlap by 16 pixels; Chart2, created later, lies on top.
    void fieldsButtonsAndCharts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        const std::pair<const char*, QRect> rows[] = {
            {"Edit1", {176, 0, 89, 24}},     {"Edit2", {176, 32, 89, 24}},
            {"Edit3", {520, 0, 89, 24}},     {"Edit4", {296, 0, 49, 24}},
            {"Edit5", {520, 32, 89, 24}},    {"Edit6", {104, 152, 49, 24}},
            {"Edit7", {232, 136, 33, 24}},   {"Edit8", {376, 144, 73, 24}},
            {"Edit9", {464, 144, 65, 24}},   {"Edit10", {600, 136, 41, 24}},
            {"Edit11", {40, 152, 49, 24}},   {"Button1", {16, 80, 113, 25}},
            {"Button2", {312, 80, 137, 25}}, {"Chart1", {0, 184, 400, 250}},
            {"Chart2", {384, 184, 400, 250}}};
        for (const auto& [name, geometry] : rows) {
            QTest::newRow(name) << QString(name) << geometry;
        }
    }

    void fieldsButtonsAndCharts() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QWidget* control = Form().findChild<QWidget*>(name);
        QCOMPARE(control->geometry(), geometry);
        // Charts are skipped. The requested family is the full-width name, while QFontInfo reports
        // the family actually matched, so the run depends on IPAPGothic being installed and
        // substituted for it.
        if (!name.startsWith("Chart")) {
            QCOMPARE(control->font().family(), QString("ＭＳ Ｐゴシック"));
            QCOMPARE(QFontInfo(control->font()).family(), QString("IPAPGothic"));
            QCOMPARE(control->font().pixelSize(), 16);
            QVERIFY(control->font().bold());
        }
    }

    void labels_data() {
        QTest::addColumn<int>("row");
        // A data row carries only an index into kLabels and is tagged with the label's name.
        for (int row = 0; row < static_cast<int>(std::size(kLabels)); ++row) {
            QTest::newRow(kLabels[row].name) << row;
        }
    }

    void labels() {
        QFETCH(int, row);
        const LabelRow& expected = kLabels[row];
        QLabel* label = Form().findChild<QLabel*>(expected.name);
        QCOMPARE(label->text(), QString::fromUtf8(expected.caption));
        // The text stands at the place; the box may reach further for the ink of its glyphs.
        QCOMPARE(label->pos() + QPoint(label->contentsMargins().left(), 0),
                 QPoint(expected.left, expected.top));
        // The width may exceed the size hint, to leave room for glyph ink, but the height must
        // equal it.
        QVERIFY(label->width() >= label->sizeHint().width());
        QCOMPARE(label->height(), label->sizeHint().height());
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->font().family(), QString("ＭＳ Ｐゴシック"));
        QCOMPARE(QFontInfo(label->font()).family(), QString("IPAPGothic"));
        QCOMPARE(label->font().pixelSize(), expected.pixelHeight);
        QCOMPARE(label->font().bold(), expected.bold);
    }

    // Fields, buttons and charts lie above every label, a later label above an earlier one: no
    // caption may lose ink under any of them, nor run past its own box.
    void noCaptionIsHiddenOrCut() {
        // Later entries lie above earlier ones, so only later siblings can cover a label.
        const QObjectList stack = Form().ClientControls->children();
        QStringList hidden;
        for (qsizetype index = 0; index < stack.size(); ++index) {
            auto* label = qobject_cast<QLabel*>(stack.at(index));
            if (!label) {
                continue;
            }
            const QRect ink = InkRect(label);
            QVERIFY2(!ink.isEmpty(), qPrintable(label->objectName()));
            // Font metrics give the text's box independently of rendering; from the left margin,
            // that box must stay within the label's width.
            const QRect textInk = QFontMetrics(label->font())
                                      .boundingRect(label->text())
                                      .translated(label->contentsMargins().left(), 0);
            QVERIFY2(textInk.left() >= 0 && textInk.right() < label->width(),
                     qPrintable(label->objectName()));
            for (qsizetype above = index + 1; above < stack.size(); ++above) {
                auto* upper = static_cast<QWidget*>(stack.at(above));
                // The test uses the ink rectangle, not the label's box, so boxes may overlap as
                // long as no ink lies under a later control.
                if (upper->geometry().intersects(ink)) {
                    hidden.append(label->objectName() + " under " + upper->objectName());
                }
            }
        }
        // Collecting every overlap before failing reports them all at once, each as "LabelX under
        // Y".
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(", ")));
    }

    // The loop passes trivially when there are no fields; the count check afterwards requires all
    // 11.
    void fieldsStartEmptyAndEditable() {
        for (QLineEdit* field : Form().ClientControls->findChildren<QLineEdit*>()) {
            QVERIFY(field->text().isEmpty());
            QVERIFY(!field->isReadOnly());
        }
        QCOMPARE(Form().ClientControls->findChildren<QLineEdit*>().size(), 11);
    }

    void buttonsCaptions() {
        QCOMPARE(Form().Button1->text(), QString("C-V特性"));
        QCOMPARE(Form().Button2->text(), QString("1/C・C-V特性"));
        for (QPushButton* button : {Form().Button1, Form().Button2}) {
            // Neither button may be a default button, so Enter in a field clicks nothing; the next
            // test relies on this.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
    }

    // At start every command fails on the empty Edit1 and would show the exception display.
    void enterAndEscapeRunNoCommand() {
        // Any command that ran would fail on the empty Edit1 and record a message, so an empty
        // record proves that none of the nine key presses ran one. The window must also stay
        // visible after Escape.
        for (QWidget* focus :
             {static_cast<QWidget*>(Form().Edit1), static_cast<QWidget*>(Form().Button1),
              static_cast<QWidget*>(Form().Button2)}) {
            focus->setFocus();
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                QTest::keyClick(focus, key);
            }
        }
        QVERIFY(window.Dialogs().messages.empty());
        QVERIFY(Form().isVisible());
        // Puts the focus back where the shared window started, for the tests that follow.
        Form().Edit1->setFocus();
    }

    void tabOrderAndStartFocus() {
        // A new window, so the focus has not been moved by earlier tests.
        WindowDriver fresh;
        QVERIFY(fresh.Show());
        TForm1& form = fresh.Window();
        QCOMPARE(QApplication::focusWidget(), form.Edit1);
        const QList<QWidget*> cycle{form.Edit1,   form.Edit4,   form.Edit2,  form.Edit3, form.Edit5,
                                    form.Button1, form.Button2, form.Edit6,  form.Edit7, form.Edit8,
                                    form.Edit9,   form.Edit10,  form.Edit11, form.Edit1};
        // The list ends with Edit1 again, so the forward walk also checks the wrap from Edit11 to
        // Edit1.
        for (qsizetype step = 1; step < cycle.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), cycle.at(step));
        }
        // Starting at size minus 2, index 12, the first Backtab from Edit1 must reach Edit11. The
        // walk then goes back down to Edit1.
        for (qsizetype step = cycle.size() - 2; step >= 0; --step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), cycle.at(step));
        }
        // Charts take no focus, so they never enter the cycle.
        QCOMPARE(form.Chart1->focusPolicy(), Qt::NoFocus);
        QCOMPARE(form.Chart2->focusPolicy(), Qt::NoFocus);
    }

    void tabIntoFieldSelectsItsWholeText() {
        WindowDriver fresh;
        QVERIFY(fresh.Show());
        fresh.Window().Edit4->setText("16");
        // Edit4 follows Edit1 in the tab order, and a QLineEdit entered by Tab selects all of its
        // text.
        QTest::keyClick(fresh.Window().Edit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fresh.Window().Edit4);
        QCOMPARE(fresh.Window().Edit4->selectedText(), QString("16"));
    }

    void fileMenu() {
        // The menu bar holds only the File1 menu.
        QCOMPARE(Form().MainMenu2->actions(), QList<QAction*>{Form().File1->menuAction()});
        QCOMPARE(Form().File1->title(), QString("ファイル"));
        QCOMPARE(Form().File1->actions(),
                 (QList<QAction*>{Form().Open1, Form().Save1, Form().Exit1}));
        const QStringList captions{"開く", "保存", "終了"};
        for (qsizetype index = 0; index < captions.size(); ++index) {
            QAction* item = Form().File1->actions().at(index);
            QCOMPARE(item->text(), captions.at(index));
            QVERIFY(!item->isCheckable());
            QVERIFY(!item->isSeparator());
        }
    }

    void resizingMovesNothingAndScrollsWhenSmall() {
        WindowDriver fresh;
        QVERIFY(fresh.Show());
        TForm1& form = fresh.Window();
        // Geometries are collected in stacking order, so equal lists mean that no control moved.
        const auto places = [&form] {
            QList<QRect> rects;
            for (QObject* child : form.ClientControls->children()) {
                rects.append(static_cast<QWidget*>(child)->geometry());
            }
            return rects;
        };
        const QList<QRect> before = places();
        form.resize(1000, 700);
        // QTRY because the resize takes effect through events; the scroll area gets the window's
        // width and its height minus the menu bar.
        QTRY_COMPARE(form.ClientArea->size(), QSize(1000, 700 - form.MainMenu2->height()));
        QCOMPARE(places(), before);
        QVERIFY(!form.ClientArea->horizontalScrollBar()->isVisible());
        QVERIFY(!form.ClientArea->verticalScrollBar()->isVisible());
        // 500x300 is smaller than the 784x434 controls in both directions, so both scroll bars
        // must appear while the controls keep their size.
        form.resize(500, 300);
        QTRY_VERIFY(form.ClientArea->horizontalScrollBar()->isVisible());
        QVERIFY(form.ClientArea->verticalScrollBar()->isVisible());
        QCOMPARE(places(), before);
        QCOMPARE(form.ClientControls->size(), QSize(784, 434));
    }
};

// Runs every private slot in declaration order; initTestCase runs first, so the shared window is
// shown before the other tests.
QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
