// The two command buttons through the real widgets: typed fields, the formula panels, the series,
// the exception display and the math-error boxes, and input of any kind.

#include "chart/TChart.h"
#include "chart/TFastLineSeries.h"
#include "tests/support/WindowTestCase.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(TypedParameters)

namespace {

const QString kNotANumber = "' は浮動小数点数ではありません.";

} // namespace

class CommandTest : public WindowTestCase {
    Q_OBJECT

private:
    void TypeFirstExample() { driver->TypeParameters(kFirstExample); }

private slots:

    void examplesGiveTheSixFormulaTexts_data() {
        QTest::addColumn<TypedParameters>("fields");
        QTest::addColumn<QStringList>("formulas");
        QTest::newRow("N 1 e 16") << kFirstExample
                                  << QStringList{"9.52", "0.8", "-3", "0.105042016806723",
                                                 "0.8",  "3"};
        QTest::newRow("N 5 e 15") << TypedParameters{.mantissa = "5",
                                                     .exponent = "15",
                                                     .permittivity = "11.9",
                                                     .potential = "0.7",
                                                     .area = "0.5"}
                                  << QStringList{"11.9", "0.7", "-4", "0.0840336134453781",
                                                 "0.7",  "4"};
        QTest::newRow("N 2 e 17") << TypedParameters{.mantissa = "2",
                                                     .exponent = "17",
                                                     .permittivity = "12.9",
                                                     .potential = "1.2",
                                                     .area = "3.14"}
                                  << QStringList{"203.502144",          "1.2", "-2",
                                                 "0.00491395314242979", "1.2", "2"};
    }

    void examplesGiveTheSixFormulaTexts() {
        QFETCH(TypedParameters, fields);
        QFETCH(QStringList, formulas);
        driver->TypeParameters(fields);
        Click(Form().Button1);
        QCOMPARE(driver->FormulaFields().mid(0, 3), formulas.mid(0, 3));
        QCOMPARE(driver->FormulaFields().mid(3), QStringList(3, QString()));
        Click(Form().Button2);
        QCOMPARE(driver->FormulaFields(), formulas);
        QVERIFY(driver->Dialogs().messages.empty());
        QCOMPARE(Form().windowTitle(), QString("Form1"));
    }

    void eachCommandPlotsIntoItsOwnChart() {
        TypeFirstExample();
        Click(Form().Button1);
        QCOMPARE(Form().Series2->Count(), 16);
        QCOMPARE(Form().Series1->Count(), 0);
        QCOMPARE(Form().Series2->XValue(0), 0.0);
        QCOMPARE(Form().Series2->YValue(0), 0.10908712114635714);
        QCOMPARE(Form().Series2->XValue(1), 0.05);
        QCOMPARE(Form().Series2->YValue(1), 0.11266469426281392);
        QCOMPARE(Form().Series2->XValue(15), 0.7500000000000001);
        Click(Form().Button2);
        QCOMPARE(Form().Series1->Count(), 16);
        QCOMPARE(Form().Series2->Count(), 16);
        QCOMPARE(Form().Series1->YValue(0), 84.03361344537815);
        QCOMPARE(Form().Series1->YValue(1), 78.78151260504202);
        Click(Form().Button1);
        QCOMPARE(Form().Series2->Count(), 32);
    }

    void failureShowsTheExceptionDisplayAndTheWindowGoesOn_data() {
        QTest::addColumn<TypedParameters>("fields");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("shown");
        TypedParameters word = kFirstExample;
        word.potential = "abc";
        TypedParameters overflow = kFirstExample;
        overflow.area = "1e400";
        TypedParameters noDonors = kFirstExample;
        noDonors.mantissa = "0";
        QTest::newRow("all empty, C-V") << TypedParameters{} << 1 << "''" + kNotANumber.mid(1);
        QTest::newRow("all empty, 1/C²") << TypedParameters{} << 2 << "''" + kNotANumber.mid(1);
        QTest::newRow("abc in V_d") << word << 1 << "'abc" + kNotANumber;
        QTest::newRow("1e400 in S") << overflow << 1 << "浮動小数点数のオーバーフロー.";
        QTest::newRow("N 0, 1/C²") << noDonors << 2 << "0 による浮動小数点数除算.";
    }

    void failureShowsTheExceptionDisplayAndTheWindowGoesOn() {
        QFETCH(TypedParameters, fields);
        QFETCH(int, button);
        QFETCH(QString, shown);
        driver->TypeParameters(fields);
        QPushButton* command = button == 1 ? Form().Button1 : Form().Button2;
        for (int attempt = 0; attempt < 3; ++attempt) {
            Click(command);
        }
        QCOMPARE(driver->Dialogs().messages.size(), std::size_t{3});
        for (const ShownMessage& message : driver->Dialogs().messages) {
            QCOMPARE(message.kind, MessageKind::Exception);
            QCOMPARE(message.caption, kTestIdentity.title);
            QCOMPARE(message.text, shown);
        }
        QCOMPARE(driver->FormulaFields(), QStringList(6, QString()));
        QCOMPARE(Form().Series2->Count() + Form().Series1->Count(), 0);
        QVERIFY(Form().isVisible());
        QCOMPARE(Form().windowTitle(), QString("Form1"));

        TypeFirstExample();
        Click(Form().Button1);
        QCOMPARE(Form().Edit11->text(), QString("9.52"));
        QCOMPARE(driver->Dialogs().messages.size(), std::size_t{3});
    }

    void negativePermittivityShowsOneSquareRootBoxPerPoint() {
        TypedParameters negative = kFirstExample;
        negative.permittivity = "-11.9";
        driver->TypeParameters(negative);
        Click(Form().Button1);
        QCOMPARE(driver->Dialogs().messages.size(), std::size_t{16});
        for (const ShownMessage& message : driver->Dialogs().messages) {
            QCOMPARE(message.kind, MessageKind::MathError);
            QCOMPARE(message.caption, kTestIdentity.fileName);
            QCOMPARE(message.text, QString("sqrt: DOMAIN error"));
        }
        QCOMPARE(Form().Series2->Count(), 16);
        QVERIFY(std::isnan(Form().Series2->YValue(0)));
    }

    void powerOverflowIsReportedAndPlotted() {
        TypedParameters huge = kFirstExample;
        huge.exponent = "400";
        huge.potential = "0.1";
        driver->TypeParameters(huge);
        Click(Form().Button1);
        QCOMPARE(driver->Dialogs().messages.size(), std::size_t{2});
        QCOMPARE(driver->Dialogs().messages[0].text, QString("pow: OVERFLOW error"));
        QCOMPARE(driver->Dialogs().messages[0].kind, MessageKind::MathError);
        QCOMPARE(Form().Series2->Count(), 2);
        QVERIFY(std::isinf(Form().Series2->YValue(0)));
    }

    void textInAnOutputFieldStaysAndChangesNothing() {
        for (QLineEdit* output : {Form().Edit6, Form().Edit7, Form().Edit8, Form().Edit9,
                                  Form().Edit10, Form().Edit11}) {
            Type(output, "999");
        }
        TypeFirstExample();
        Click(Form().Button1);
        QCOMPARE(driver->FormulaFields(), (QStringList{"9.52", "0.8", "-3", "999", "999", "999"}));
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
                driver->Dialogs().messages.clear();
                Click(command);
                for (const ShownMessage& message : driver->Dialogs().messages) {
                    QVERIFY(message.kind != MessageKind::Notice);
                    QVERIFY(!message.text.isEmpty());
                }
            }
            Type(field, field == Form().Edit4   ? "16"
                        : field == Form().Edit2 ? "11.9"
                        : field == Form().Edit3 ? "0.8"
                                                : "1");
        }
        driver->Dialogs().messages.clear();
        Click(Form().Button2);
        QCOMPARE(Form().Edit8->text(), QString("0.105042016806723"));
        QVERIFY(driver->Dialogs().messages.empty());
    }

    void theFailingTextIsQuotedWhole() {
        Type(Form().Edit1, "12abc");
        Click(Form().Button1);
        QCOMPARE(driver->Dialogs().messages.at(0).text, "'12abc" + kNotANumber);
    }

    // Also run under a comma-decimal system locale (ui_command_tests_comma_locale).
    void theSystemsSeparatorsHoldFromTheStart() {
        const QString point = QLocale::system().decimalPoint();
        QCOMPARE(QString::fromStdString(Form().Settings().decimalSeparator), point);
        driver->TypeParameters({.mantissa = "1",
                                .exponent = "16",
                                .permittivity = "11" + point + "9",
                                .potential = "0" + point + "8",
                                .area = "1"});
        Click(Form().Button2);
        QCOMPARE(driver->FormulaFields().mid(3),
                 (QStringList{"0" + point + "105042016806723", "0" + point + "8", "3"}));
        QVERIFY(driver->Dialogs().messages.empty());
    }

    void numberSettingsFollowTheLocale() {
        Form().setLocale(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(Form().Settings().decimalSeparator, std::string(","));
        QCOMPARE(Form().Settings().thousandsSeparator, std::string("."));
        driver->TypeParameters({.mantissa = "1",
                                .exponent = "16",
                                .permittivity = "11,9",
                                .potential = "0,8",
                                .area = "1"});
        Click(Form().Button2);
        QCOMPARE(driver->FormulaFields().mid(3), (QStringList{"0,105042016806723", "0,8", "3"}));
        Click(Form().Button1);
        QCOMPARE(Form().Chart1->Layout().legendRows.at(0).label.text, QString("0,109 "));
        Form().setLocale(QLocale::c());
        QCOMPARE(Form().Settings().decimalSeparator, std::string("."));
        Click(Form().Button2);
        QCOMPARE(driver->Dialogs().messages.at(0).text, "'11,9" + kNotANumber);
    }
};

QTEST_MAIN(CommandTest)
#include "CommandTest.moc"
