// The two command buttons through the real widgets: typed fields, the formula panels, the series,
// the exception display and the math-error boxes, and input of any kind.

#include "chart/TChart.h"
#include "chart/TFastLineSeries.h"
#include "tests/ui/WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <cmath>

namespace {

const QString kNotANumber = "' は浮動小数点数ではありません.";

} // namespace

class CommandTest : public QObject {
    Q_OBJECT

private:
    WindowFixture window;
    TForm1& Form() { return *window.form; }

    QStringList Formulas() {
        return {Form().Edit11->text(), Form().Edit6->text(), Form().Edit7->text(),
                Form().Edit8->text(),  Form().Edit9->text(), Form().Edit10->text()};
    }

    void TypeFirstExample() { window.TypeParameters("1", "16", "11.9", "0.8", "1"); }

private slots:
    void init() { QVERIFY(window.Open()); }
    void cleanup() { window.form.reset(); }

    void examplesGiveTheSixFormulaTexts_data() {
        QTest::addColumn<QStringList>("fields"); // N, e, ε, V_d, S
        QTest::addColumn<QStringList>("formulas");
        QTest::newRow("N 1 e 16") << QStringList{"1", "16", "11.9", "0.8", "1"}
                                  << QStringList{"9.52", "0.8", "-3", "0.105042016806723",
                                                 "0.8",  "3"};
        QTest::newRow("N 5 e 15") << QStringList{"5", "15", "11.9", "0.7", "0.5"}
                                  << QStringList{"11.9", "0.7", "-4", "0.0840336134453781",
                                                 "0.7",  "4"};
        QTest::newRow("N 2 e 17") << QStringList{"2", "17", "12.9", "1.2", "3.14"}
                                  << QStringList{"203.502144",          "1.2", "-2",
                                                 "0.00491395314242979", "1.2", "2"};
    }

    void examplesGiveTheSixFormulaTexts() {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, formulas);
        window.TypeParameters(fields[0], fields[1], fields[2], fields[3], fields[4]);
        window.Click(Form().Button1);
        QCOMPARE(Formulas().mid(0, 3), formulas.mid(0, 3));
        QCOMPARE(Formulas().mid(3), QStringList(3, QString()));
        window.Click(Form().Button2);
        QCOMPARE(Formulas(), formulas);
        QVERIFY(window.dialogs.messages.empty());
        QCOMPARE(Form().windowTitle(), QString("Form1"));
    }

    void eachCommandPlotsIntoItsOwnChart() {
        TypeFirstExample();
        window.Click(Form().Button1);
        QCOMPARE(Form().Series2->Count(), 16);
        QCOMPARE(Form().Series1->Count(), 0);
        QCOMPARE(Form().Series2->XValue(0), 0.0);
        QCOMPARE(Form().Series2->YValue(0), 0.10908712114635714);
        QCOMPARE(Form().Series2->XValue(1), 0.05);
        QCOMPARE(Form().Series2->YValue(1), 0.11266469426281392);
        QCOMPARE(Form().Series2->XValue(15), 0.7500000000000001);
        window.Click(Form().Button2);
        QCOMPARE(Form().Series1->Count(), 16);
        QCOMPARE(Form().Series2->Count(), 16);
        QCOMPARE(Form().Series1->YValue(0), 84.03361344537815);
        QCOMPARE(Form().Series1->YValue(1), 78.78151260504202);
        window.Click(Form().Button1);
        QCOMPARE(Form().Series2->Count(), 32);
    }

    void failureShowsTheExceptionDisplayAndTheWindowGoesOn_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("shown");
        QTest::newRow("all empty, C-V")
            << QStringList{"", "", "", "", ""} << 1 << "''" + kNotANumber.mid(1);
        QTest::newRow("all empty, 1/C²")
            << QStringList{"", "", "", "", ""} << 2 << "''" + kNotANumber.mid(1);
        QTest::newRow("abc in V_d")
            << QStringList{"1", "16", "11.9", "abc", "1"} << 1 << "'abc" + kNotANumber;
        QTest::newRow("1e400 in S") << QStringList{"1", "16", "11.9", "0.8", "1e400"} << 1
                                    << "浮動小数点数のオーバーフロー.";
        QTest::newRow("N 0, 1/C²")
            << QStringList{"0", "16", "11.9", "0.8", "1"} << 2 << "0 による浮動小数点数除算.";
    }

    void failureShowsTheExceptionDisplayAndTheWindowGoesOn() {
        QFETCH(QStringList, fields);
        QFETCH(int, button);
        QFETCH(QString, shown);
        window.TypeParameters(fields[0], fields[1], fields[2], fields[3], fields[4]);
        QPushButton* command = button == 1 ? Form().Button1 : Form().Button2;
        for (int attempt = 0; attempt < 3; ++attempt) {
            window.Click(command);
        }
        QCOMPARE(window.dialogs.messages.size(), std::size_t{3});
        for (const ShownMessage& message : window.dialogs.messages) {
            QCOMPARE(message.kind, MessageKind::Exception);
            QCOMPARE(message.caption, kTestIdentity.title);
            QCOMPARE(message.text, shown);
        }
        QCOMPARE(Formulas(), QStringList(6, QString()));
        QCOMPARE(Form().Series2->Count() + Form().Series1->Count(), 0);
        QVERIFY(Form().isVisible());
        QCOMPARE(Form().windowTitle(), QString("Form1"));

        TypeFirstExample();
        window.Click(Form().Button1);
        QCOMPARE(Form().Edit11->text(), QString("9.52"));
        QCOMPARE(window.dialogs.messages.size(), std::size_t{3});
    }

    void negativePermittivityShowsOneSquareRootBoxPerPoint() {
        window.TypeParameters("1", "16", "-11.9", "0.8", "1");
        window.Click(Form().Button1);
        QCOMPARE(window.dialogs.messages.size(), std::size_t{16});
        for (const ShownMessage& message : window.dialogs.messages) {
            QCOMPARE(message.kind, MessageKind::MathError);
            QCOMPARE(message.caption, kTestIdentity.fileName);
            QCOMPARE(message.text, QString("sqrt: DOMAIN error"));
        }
        QCOMPARE(Form().Series2->Count(), 16);
        QVERIFY(std::isnan(Form().Series2->YValue(0)));
    }

    void powerOverflowIsReportedAndPlotted() {
        window.TypeParameters("1", "400", "11.9", "0.1", "1");
        window.Click(Form().Button1);
        QCOMPARE(window.dialogs.messages.size(), std::size_t{2});
        QCOMPARE(window.dialogs.messages[0].text, QString("pow: OVERFLOW error"));
        QCOMPARE(window.dialogs.messages[0].kind, MessageKind::MathError);
        QCOMPARE(Form().Series2->Count(), 2);
        QVERIFY(std::isinf(Form().Series2->YValue(0)));
    }

    void textInAnOutputFieldStaysAndChangesNothing() {
        for (QLineEdit* output : {Form().Edit6, Form().Edit7, Form().Edit8, Form().Edit9,
                                  Form().Edit10, Form().Edit11}) {
            WindowFixture::Type(output, "999");
        }
        TypeFirstExample();
        window.Click(Form().Button1);
        QCOMPARE(Formulas(), (QStringList{"9.52", "0.8", "-3", "999", "999", "999"}));
        QCOMPARE(Form().Series2->YValue(0), 0.10908712114635714);
    }

    // Any text in any field ends in a result or the exception display, and the window goes on.
    void anyInputEndsInAResultOrAClearMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("control characters") << QString::fromUtf8("1\x01\x02\t\n\x1b");
        QTest::newRow("NUL inside") << QString("1") + QChar(0) + "5";
        QTest::newRow("invalid UTF-8") << QString::fromUtf8("\xff\xfe\xc3(1");
        QTest::newRow("lone surrogate") << QString(QChar(0xd800)) + "1";
        QTest::newRow("markup") << "<b>1</b>";
        QTest::newRow("long digits") << QString(100000, '9');
        QTest::newRow("long letters") << QString(100000, 'x');
        QTest::newRow("long spaces then 1") << QString(50000, ' ') + "1";
        QTest::newRow("exponent digits") << "1e" + QString(5000, '0') + "1";
    }

    void anyInputEndsInAResultOrAClearMessage() {
        QFETCH(QString, text);
        TypeFirstExample();
        for (QLineEdit* field :
             {Form().Edit1, Form().Edit2, Form().Edit3, Form().Edit4, Form().Edit5}) {
            QApplication::clipboard()->setText(text);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            for (QPushButton* command : {Form().Button1, Form().Button2}) {
                window.dialogs.messages.clear();
                window.Click(command);
                for (const ShownMessage& message : window.dialogs.messages) {
                    QVERIFY(message.kind != MessageKind::Notice);
                    QVERIFY(!message.text.isEmpty());
                }
            }
            WindowFixture::Type(field, field == Form().Edit4   ? "16"
                                       : field == Form().Edit2 ? "11.9"
                                       : field == Form().Edit3 ? "0.8"
                                                               : "1");
        }
        window.dialogs.messages.clear();
        window.Click(Form().Button2);
        QCOMPARE(Form().Edit8->text(), QString("0.105042016806723"));
        QVERIFY(window.dialogs.messages.empty());
    }

    void theFailingTextIsQuotedWhole() {
        WindowFixture::Type(Form().Edit1, "12abc");
        window.Click(Form().Button1);
        QCOMPARE(window.dialogs.messages.at(0).text, "'12abc" + kNotANumber);
    }

    // Also run under a comma-decimal system locale (ui_command_tests_comma_locale).
    void theSystemsSeparatorsHoldFromTheStart() {
        const QString point = QLocale::system().decimalPoint();
        QCOMPARE(QString::fromStdString(Form().Settings().decimalSeparator), point);
        window.TypeParameters("1", "16", "11" + point + "9", "0" + point + "8", "1");
        window.Click(Form().Button2);
        QCOMPARE(Formulas().mid(3),
                 (QStringList{"0" + point + "105042016806723", "0" + point + "8", "3"}));
        QVERIFY(window.dialogs.messages.empty());
    }

    void numberSettingsFollowTheLocale() {
        Form().setLocale(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(Form().Settings().decimalSeparator, std::string(","));
        QCOMPARE(Form().Settings().thousandsSeparator, std::string("."));
        window.TypeParameters("1", "16", "11,9", "0,8", "1");
        window.Click(Form().Button2);
        QCOMPARE(Formulas().mid(3), (QStringList{"0,105042016806723", "0,8", "3"}));
        window.Click(Form().Button1);
        QCOMPARE(Form().Chart1->Layout().legendRows.at(0).label.text, QString("0,109 "));
        Form().setLocale(QLocale::c());
        QCOMPARE(Form().Settings().decimalSeparator, std::string("."));
        window.Click(Form().Button2);
        QCOMPARE(window.dialogs.messages.at(0).text, "'11,9" + kNotANumber);
    }
};

QTEST_MAIN(CommandTest)
#include "CommandTest.moc"
