// What the fields show, as drawn, after the program writes them: the formula texts of the two
// commands and the five values of Open are read from their first character, however wide.

#include "tests/support/FileSystemFixtures.h"
#include "tests/support/WindowTestCase.h"

#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<TypedParameters>)

namespace {

// Whether the field shows its text from the first character. A line edit holding only the
// first characters of the text, which fit, shows them from the start; the field must show the
// same pixels where those characters lie.
bool ShowsFromFirstCharacter(QLineEdit* field) {
    const QString text = field->text();
    const QFontMetrics metrics(field->font());
    qsizetype count = text.size();
    while (count > 2 && metrics.horizontalAdvance(text.left(count)) > field->width() / 2) {
        --count;
    }
    QLineEdit reference(text.left(count), field->parentWidget());
    reference.setFont(field->font());
    reference.setGeometry(field->geometry());
    reference.show();
    const int width = metrics.horizontalAdvance(text.left(count - 1));
    const QRect firstCharacters(0, 0, width, field->height());
    return field->grab(firstCharacters).toImage() == reference.grab(firstCharacters).toImage();
}

} // namespace

class ShownTextTest : public WindowTestCase {
    Q_OBJECT

private:
    QTemporaryDir folder;

private slots:

    // Each row has a text wider than its field: 0.105042016806723 in Edit8, 16.0000 in Edit4.
    void writtenFieldsReadFromTheirFirstCharacter_data() {
        using Typed = std::optional<TypedParameters>;
        QTest::addColumn<Typed>("fields"); // none: Open the example file
        QTest::addColumn<QString>("wide"); // a text that does not fit its field
        QTest::newRow("N 1 e 16") << Typed(kFirstExample) << "0.105042016806723";
        QTest::newRow("N 5 e 15") << Typed({.mantissa = "5",
                                            .exponent = "15",
                                            .permittivity = "11.9",
                                            .potential = "0.7",
                                            .area = "0.5"})
                                  << "0.0840336134453781";
        QTest::newRow("N 2 e 17") << Typed({.mantissa = "2",
                                            .exponent = "17",
                                            .permittivity = "12.9",
                                            .potential = "1.2",
                                            .area = "3.14"})
                                  << "0.00491395314242979";
        QTest::newRow("Open of the example file") << Typed() << "16.0000";
    }

    void writtenFieldsReadFromTheirFirstCharacter() {
        QFETCH(std::optional<TypedParameters>, fields);
        QFETCH(QString, wide);
        if (!fields) {
            const QString file = folder.filePath("example");
            WriteFileContent(QFile::encodeName(file).toStdString(),
                             "1\r\n11.9\r\n0.8\r\n16\r\n1\r\n");
            // Open with the focus in Edit1, where the window starts.
            driver->Dialogs().Queue(ChooseName(file, 0));
            Form().Open1->trigger();
        } else {
            driver->TypeParameters(*fields);
            Click(Form().Button1);
            Click(Form().Button2);
        }
        QVERIFY(driver->Dialogs().messages.empty());
        // No field has the focus, so none draws a text cursor.
        Form().Button1->setFocus();

        QList<QLineEdit*> written = {Form().Edit11, Form().Edit6, Form().Edit7,
                                     Form().Edit8,  Form().Edit9, Form().Edit10};
        if (!fields) {
            written += {Form().Edit1, Form().Edit2, Form().Edit3, Form().Edit4, Form().Edit5};
        }
        QStringList scrolled;
        bool overflows = false;
        for (QLineEdit* field : written) {
            if (!ShowsFromFirstCharacter(field)) {
                scrolled.append(field->objectName());
            }
            if (field->text() == wide) {
                overflows = QFontMetrics(field->font()).horizontalAdvance(wide) > field->width();
            }
        }
        QCOMPARE(scrolled.join(" "), QString());
        QVERIFY(overflows);
    }

    // The user's own typing is left as in any line edit: the cursor follows the typed text.
    void typedTextKeepsTheCursorAtItsEnd() {
        Type(Form().Edit8, "0.105042016806723");
        QCOMPARE(Form().Edit8->cursorPosition(), 17);
    }
};

QTEST_MAIN(ShownTextTest)
#include "ShownTextTest.moc"
