// Export from the panels' context menu: the picture to the clipboard, as PNG and as SVG, the
// points as CSV, and the way back to the automatic view; through the real window offscreen.

#include "chart/ChartExport.h"
#include "chart/TFastLineSeries.h"
#include "tests/support/ContextMenuDriver.h"
#include "tests/support/WindowTestCase.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <bit>
#include <charconv>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

const QString kCopy = QStringLiteral("画像をコピー");
const QString kSavePng = QStringLiteral("PNG 画像として保存...");
const QString kSaveSvg = QStringLiteral("SVG 画像として保存...");
const QString kSaveCsv = QStringLiteral("データを CSV として保存...");
const QString kAutomatic = QStringLiteral("自動表示に戻す");

double ReadNumber(const QByteArray& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc() || end != text.end()) {
        qWarning("not a whole number: %s", text.constData());
    }
    return value;
}

bool SameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

int BluePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
        }
    }
    return count;
}

// The number of points of the longest polyline drawn with the series' blue pen.
int LongestBlueLine(const QByteArray& svg, QString* error) {
    QXmlStreamReader reader(svg);
    std::vector<bool> blue{false};
    int longest = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringView stroke = reader.attributes().value("stroke");
            blue.push_back(stroke.isEmpty() ? blue.back() : stroke == u"#0000ff");
            if (reader.name() == u"polyline" && blue.back()) {
                const auto points = reader.attributes().value("points").trimmed().split(u' ');
                longest = std::max(longest, static_cast<int>(points.size()));
            }
        } else if (reader.isEndElement()) {
            blue.pop_back();
        }
    }
    if (reader.hasError()) {
        *error = reader.errorString();
    }
    return longest;
}

} // namespace

class ChartExportTest : public WindowTestCase {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    // The example N 1, e 16, ε 11.9, V_d 0.8, S 1, typed with the locale's separator, then the
    // command of that chart.
    void PlotExample(TChart* chart, QChar separator = '.') {
        TypedParameters example = kFirstExample;
        example.permittivity = QString("11") + separator + '9';
        example.potential = QString("0") + separator + '8';
        driver->TypeParameters(example);
        Click(chart == Form().Chart1 ? Form().Button1 : Form().Button2);
    }

    // Saves through the entry into a new file of the folder and returns its bytes.
    QByteArray SaveThrough(TChart* chart, const QString& entry, const QString& name) {
        const QString path = folder->filePath(name);
        driver->Dialogs().Queue(ChooseName(path, 0));
        return Choose(OpenContextMenu(chart), entry) ? FileBytes(path) : QByteArray();
    }

private slots:
    void init() {
        QLocale::setDefault(QLocale::c());
        QVERIFY(OpenWindow());
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    void cleanup() {
        driver.reset();
        QLocale::setDefault(QLocale::c());
    }

    void menuOffersTheEntriesInOrder() {
        for (TChart* chart : {Form().Chart1, Form().Chart2}) {
            QMenu* menu = OpenContextMenu(chart);
            QVERIFY(menu);
            QVERIFY(menu->isVisible());
            QStringList captions;
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    captions << action->text();
                }
            }
            QCOMPARE(captions, QStringList({kCopy, kSavePng, kSaveSvg, kSaveCsv, kAutomatic}));
            QVERIFY(!Entry(menu, kAutomatic)->isEnabled());
            menu->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void rightDragScrollsWithoutMenu() {
        PlotExample(Form().Chart1);
        QTest::mousePress(Form().Chart1, Qt::RightButton, Qt::NoModifier, QPoint(200, 120));
        QTest::mouseMove(Form().Chart1, QPoint(230, 140));
        QTest::mouseRelease(Form().Chart1, Qt::RightButton, Qt::NoModifier, QPoint(230, 140));
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(230, 140),
                                  Form().Chart1->mapToGlobal(QPoint(230, 140)));
        QApplication::sendEvent(Form().Chart1, &request);
        QVERIFY(!Form().Chart1->findChild<QMenu*>("ChartContextMenu"));
        QVERIFY(!Form().Chart1->AutomaticView());
    }

    void csvReadsBackToTheSameDoubles_data() {
        QTest::addColumn<int>("chartNumber");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("firstPoint");
        QTest::addColumn<QString>("locale");
        QTest::newRow("C-V") << 1 << "V,C"
                             << "0,0.10908712114635714"
                             << "C";
        QTest::newRow("1/C^2-V") << 2 << "V,1/C^2"
                                 << "0,84.03361344537815"
                                 << "C";
        QTest::newRow("C-V, comma locale") << 1 << "V,C"
                                           << "0,0.10908712114635714"
                                           << "de_DE";
    }

    void csvReadsBackToTheSameDoubles() {
        QFETCH(int, chartNumber);
        QFETCH(QString, header);
        QFETCH(QString, firstPoint);
        QFETCH(QString, locale);
        driver.reset();
        QLocale::setDefault(QLocale(locale));
        QVERIFY(OpenWindow());
        TChart* chart = chartNumber == 1 ? Form().Chart1 : Form().Chart2;
        PlotExample(chart, QLocale().decimalPoint().front());
        const TChartSeries& series = *chart->SeriesList().front();
        QCOMPARE(series.Count(), 16);

        const QByteArray csv = SaveThrough(chart, kSaveCsv, "points.csv");
        const FileDialogRequest& request = driver->Dialogs().requests.back();
        QCOMPARE(request.mode, FileDialogMode::Save);
        QCOMPARE(request.filters.front().patterns, QStringList("*.csv"));
        QVERIFY(csv.endsWith('\n'));
        const QList<QByteArray> lines = csv.chopped(1).split('\n');
        QCOMPARE(lines.front(), header.toUtf8());
        QCOMPARE(lines.size(), series.Count() + 1);
        for (int index = 0; index < series.Count(); ++index) {
            const QList<QByteArray> fields = lines[index + 1].split(',');
            QCOMPARE(fields.size(), 2);
            QVERIFY2(SameDouble(ReadNumber(fields[0]), series.XValue(index)), fields[0]);
            QVERIFY2(SameDouble(ReadNumber(fields[1]), series.YValue(index)), fields[1]);
        }
        QCOMPARE(lines[1], firstPoint.toUtf8());
    }

    void pngHasThePanelsSize() {
        for (TChart* chart : {Form().Chart1, Form().Chart2}) {
            PlotExample(chart);
            const QImage image = QImage::fromData(SaveThrough(chart, kSavePng, "panel.png"), "PNG");
            QCOMPARE(image.size(), QSize(400, 250));
            QCOMPARE(image.size(), chart->size());
            QVERIFY2(BluePixels(image) > 200, "the blue curve is missing");
        }
    }

    void svgIsWellFormedAndHoldsTheCurve() {
        for (TChart* chart : {Form().Chart1, Form().Chart2}) {
            PlotExample(chart);
            const QByteArray svg = SaveThrough(chart, kSaveSvg, "panel.svg");
            QString error;
            QCOMPARE(LongestBlueLine(svg, &error), 16);
            QCOMPARE(error, QString());
            QVERIFY(svg.contains("viewBox=\"0 0 400 250\""));
        }
    }

    void copyPutsThePictureOnTheClipboard() {
        PlotExample(Form().Chart1);
        QGuiApplication::clipboard()->clear();
        QVERIFY(Choose(OpenContextMenu(Form().Chart1), kCopy));
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), Form().Chart1->size());
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 ChartImage(*Form().Chart1, ShownSize(*Form().Chart1)));
    }

    void automaticViewEntryUndoesAZoom() {
        PlotExample(Form().Chart1);
        TChart* chart = Form().Chart1;
        QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, QPoint(80, 60));
        QTest::mouseMove(chart, QPoint(200, 160));
        QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, QPoint(200, 160));
        QVERIFY(!chart->AutomaticView());
        const QImage zoomed = ChartImage(*chart, ShownSize(*chart));
        QVERIFY(Choose(OpenContextMenu(chart), kAutomatic));
        QVERIFY(chart->AutomaticView());
        QVERIFY(ChartImage(*chart, ShownSize(*chart)) != zoomed);
    }

    void cancelledSaveWritesNothing() {
        PlotExample(Form().Chart1);
        QVERIFY(Choose(OpenContextMenu(Form().Chart1), kSavePng));
        QCOMPARE(driver->Dialogs().requests.size(), std::size_t{1});
        QVERIFY(driver->Dialogs().messages.empty());
        QVERIFY(QDir(folder->path()).isEmpty());
    }

    void failedSaveIsShownAndTheWindowGoesOn() {
        PlotExample(Form().Chart1);
        const QString missing = folder->filePath("missing/points.csv");
        driver->Dialogs().Queue(ChooseName(missing, 0));
        QVERIFY(Choose(OpenContextMenu(Form().Chart1), kSaveCsv));
        QCOMPARE(driver->Dialogs().messages.size(), std::size_t{1});
        const ShownMessage& shown = driver->Dialogs().messages.front();
        QCOMPARE(shown.kind, MessageKind::Notice);
        QCOMPARE(shown.caption, kTestIdentity.title);
        QCOMPARE(shown.text, QStringLiteral("ファイルのオープンに失敗しました!!"));
        QVERIFY(!QFile::exists(missing));
        QVERIFY(Form().isVisible());
        QVERIFY(!SaveThrough(Form().Chart1, kSaveCsv, "again.csv").isEmpty());
    }
};

QTEST_MAIN(ChartExportTest)
#include "ChartExportTest.moc"
