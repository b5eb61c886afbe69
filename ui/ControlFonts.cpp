#include "ui/ControlFonts.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kPixelSize = 16;
constexpr int kSubscriptPixelSize = 12;
constexpr int kSmallPixelSize = 11;
constexpr double kNarrowLetterSpacing = -0.5;

constexpr QLatin1String kSubscripts[] = {QLatin1String("Label3"), QLatin1String("Label4")};
constexpr QLatin1String kSmall[] = {
    QLatin1String("Label12"), QLatin1String("Label14"), QLatin1String("Label16"),
    QLatin1String("Label22"), QLatin1String("Label25"), QLatin1String("Label27"),
    QLatin1String("Label31"), QLatin1String("Label33"), QLatin1String("Label36")};

template <std::size_t N> bool Among(const QLatin1String (&names)[N], const QString& name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

} // namespace

// Set in code, not by a style sheet: QStyleSheetStyle polishes every control again when the
// client area takes its widget, about an eighth of the start-up's work. Each label, field and
// button gets its font; the charts keep the default font under their own.
void ApplyControlFonts(QWidget& clientControls) {
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont common(QStringLiteral("ＭＳ Ｐゴシック"));
    common.setPixelSize(kPixelSize);
    common.setBold(true);
    for (QWidget* control : clientControls.findChildren<QWidget*>()) {
        const bool caption = qobject_cast<QLabel*>(control) || qobject_cast<QPushButton*>(control);
        if (!caption && !qobject_cast<QLineEdit*>(control)) {
            continue;
        }
        QFont font = common;
        const QString name = control->objectName();
        if (Among(kSubscripts, name)) {
            font.setPixelSize(kSubscriptPixelSize);
        } else if (Among(kSmall, name)) {
            font.setPixelSize(kSmallPixelSize);
        } else if (name == QLatin1String("Label7")) {
            font.setBold(false);
            font.setLetterSpacing(QFont::AbsoluteSpacing, kNarrowLetterSpacing);
        }
        // The captions are fixed texts that the Japanese face holds whole. Without font merging
        // Qt loads one engine per font rather than one per script of the text, each with a
        // fontconfig fallback list; a field keeps merging, since anything may be pasted into it.
        if (caption) {
            font.setStyleStrategy(QFont::NoFontMerging);
        }
        control->setFont(font);
    }
}
