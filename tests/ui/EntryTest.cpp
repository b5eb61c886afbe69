// The program's start: the exception display's text, the names from the program file, the
// number settings of a locale, the guarded start-up and the run of the real entry.

#include "tests/support/RecordingDialogs.h"
#include "ui/ExceptionDisplay.h"
#include "ui/LocaleNumberSettings.h"
#include "ui/ProgramEntry.h"
#include "ui/ProgramIdentity.h"
#include "ui/Unit3.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

// A Qt Test class: each private slot runs as one test function, and a slot ending in _data
// supplies the rows for the slot of the same name without that suffix.
class EntryTest : public QObject {
    Q_OBJECT

private slots:
    // The rows fix when a period is added. It is not added to an empty message, nor after a final
    // period, closing parenthesis, exclamation mark, comma, hyphen, plus, double quote, space,
    // newline or tab. It is added after a letter, digit, slash, colon, question mark, tilde, the
    // byte 0x7f, a Japanese character or a lone byte 0xff. So "abc" becomes "abc." while "done."
    // stays as it is.
    void exceptionDisplayText_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("shown");
        const std::pair<const char*, const char*> rows[] = {
            {"", ""},
            {"abc", "abc."},
            {"digit 7", "digit 7."},
            {"1/2", "1/2."},
            {"a:", "a:."},
            {"why?", "why?."},
            {"tilde~", "tilde~."},
            {"delete\x7f", "delete\x7f."},
            {"'' は浮動小数点数ではありません", "'' は浮動小数点数ではありません."},
            {"done.", "done."},
            {"(x)", "(x)"},
            {"stop!", "stop!"},
            {"a,", "a,"},
            {"a-", "a-"},
            {"a+", "a+"},
            {"a\"", "a\""},
            {"space ", "space "},
            {"newline\n", "newline\n"},
            {"tab\t", "tab\t"},
            {"invalid UTF-8 \xff", "invalid UTF-8 \xff."},
        };
        // Each message is also its row's tag, so a failing row is reported by its input; the empty
        // message gives an empty tag.
        for (const auto& [message, shown] : rows) {
            QTest::newRow(message) << QByteArray(message) << QByteArray(shown);
        }
    }

    void exceptionDisplayText() {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, shown);
        // The comparison goes through std::string and QByteArray, never QString, so the lone byte
        // 0xff reaches ExceptionDisplayText and comes back unchanged instead of being decoded.
        QCOMPARE(QByteArray::fromStdString(ExceptionDisplayText(message.toStdString())), shown);
    }

    // fileName is the last path component as given. title is that component cut at its first dot,
    // with its first character kept as is and the rest lower-cased: "ABC.EXE" gives "Abc",
    // "My.Prog.x" gives "My" (the dot in the folder does not count), a leading dot leaves "", and
    // the non-BMP 𝐀 stays whole although it takes two UTF-16 units.
    void namesFromTheProgramFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("installed") << "/usr/bin/junction-cv"
                                   << "junction-cv"
                                   << "junction-cv";
        QTest::newRow("upper case with extension") << "C:/Tools/ABC.EXE"
                                                   << "Abc"
                                                   << "ABC.EXE";
        QTest::newRow("two dots, dotted folder") << "/opt/v1.2/My.Prog.x"
                                                 << "My"
                                                 << "My.Prog.x";
        QTest::newRow("non-ASCII") << "/x/ÄBC-Ü"
                                   << "Äbc-ü"
                                   << "ÄBC-Ü";
        QTest::newRow("non-BMP first character") << "/x/𝐀BC"
                                                 << "𝐀bc"
                                                 << "𝐀BC";
        QTest::newRow("leading dot") << "/x/.hidden"
                                     << ""
                                     << ".hidden";
    }

    void namesFromTheProgramFile() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        const ProgramIdentity identity = IdentityOfProgramFile(path);
        QCOMPARE(identity.title, title);
        QCOMPARE(identity.fileName, fileName);
    }

    // Separators are compared as UTF-8 byte strings because some are not one byte: de_CH's
    // thousands separator is a right single quotation mark, and fr_FR's is the narrow no-break
    // space U+202F.
    void numberSettingsOfALocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("decimal");
        QTest::addColumn<QByteArray>("thousands");
        QTest::newRow("C") << "C" << QByteArray(".") << QByteArray(",");
        QTest::newRow("en_US") << "en_US" << QByteArray(".") << QByteArray(",");
        QTest::newRow("de_DE") << "de_DE" << QByteArray(",") << QByteArray(".");
        QTest::newRow("de_CH") << "de_CH" << QByteArray(".") << QByteArray("’");
        QTest::newRow("fr_FR") << "fr_FR" << QByteArray(",") << QByteArray("\u202f");
        QTest::newRow("ja_JP") << "ja_JP" << QByteArray(".") << QByteArray(",");
    }

    void numberSettingsOfALocale() {
        QFETCH(QString, locale);
        QFETCH(QByteArray, decimal);
        QFETCH(QByteArray, thousands);
        const NumberSettings settings = NumberSettingsOf(QLocale(locale));
        QCOMPARE(QByteArray::fromStdString(settings.decimalSeparator), decimal);
        QCOMPARE(QByteArray::fromStdString(settings.thousandsSeparator), thousands);
    }

    // RunGuarded passes the body's result through. An EConvertError is caught, shown once as an
    // Exception message under the given caption with the display text (its quoted argument plus
    // the period), and turned into the exit code 0. A std::logic_error is not caught here and
    // leaves RunGuarded.
    void startUpFailureIsShownAndTheProgramEndsWithZero() {
        RecordingDialogs dialogs;
        const int code =
            RunGuarded(dialogs, "junction-cv", []() -> int { throw EConvertError("abc"); });
        QCOMPARE(code, 0);
        QCOMPARE(dialogs.messages.size(), std::size_t{1});
        QCOMPARE(dialogs.messages[0].kind, MessageKind::Exception);
        QCOMPARE(dialogs.messages[0].caption, QString("junction-cv"));
        QCOMPARE(dialogs.messages[0].text, QString("'abc' は浮動小数点数ではありません."));
        QCOMPARE(RunGuarded(dialogs, "junction-cv", [] { return 7; }), 7);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, RunGuarded(dialogs, "junction-cv", []() -> int {
                                     throw std::logic_error("not of the family");
                                 }));
    }

    // The real entry: one window, "Form1" at its place with the icon, and 終了 ends the loop
    // with 0; a failing command on the way leaves it running.
    void entryRunsTheWindowUntilItCloses() {
        RecordingDialogs dialogs;
        TForm1* shown = nullptr;
        // The zero-delay timer runs the checks only once RunProgram has entered the event loop; a
        // failed check just returns from the lambda, and the later check that shown is set reports
        // it.
        QTimer::singleShot(0, [&shown] {
            QTRY_VERIFY(QApplication::activeWindow() != nullptr);
            shown = qobject_cast<TForm1*>(QApplication::activeWindow());
            QVERIFY(shown);
            QCOMPARE(shown->windowTitle(), QString("Form1"));
            QCOMPARE(shown->frameGeometry().topLeft(), QPoint(227, 184));
            QVERIFY(!shown->windowIcon().isNull());
            // With every field empty, Button1's command fails on Edit1; this gives the one
            // recorded message, and the window stays open.
            QTest::mouseClick(shown->Button1, Qt::LeftButton);
            // Exit1 ends the loop, and RunProgram then returns 0.
            shown->Exit1->trigger();
        });
        QCOMPARE(RunProgram(*qApp, dialogs), 0);
        QVERIFY(shown);
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(dialogs.messages.size(), std::size_t{1});
        // Here the caption is the name of the running test program, not a caption passed in as
        // with RunGuarded.
        QCOMPARE(dialogs.messages[0].caption, QString("ui_entry_tests"));
        QCOMPARE(dialogs.messages[0].text, QString("'' は浮動小数点数ではありません."));
        // After the loop ends, the form is either gone or no longer among the top-level widgets.
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                !QApplication::topLevelWidgets().contains(shown));
    }
};

// Creates the application object the window tests need and runs every private slot in declaration
// order.
QTEST_MAIN(EntryTest)
#include "EntryTest.moc"
