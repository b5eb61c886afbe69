#include "analysis/measured/spreadsheet/OdsSheets.h"

#include "analysis/measured/spreadsheet/SheetGrid.h"
#include "analysis/measured/spreadsheet/WorkbookError.h"
#include "analysis/measured/spreadsheet/XmlParts.h"

#include <charconv>
#include <optional>

namespace {

const std::string kContentPart = "content.xml";
constexpr std::size_t kLongestSpaceRun = 1024; // text:s c="…" in a cell's text

std::size_t Count(const XmlAttributes& attributes, std::string_view name) {
    const auto text = AttributeOf(attributes, name);
    std::size_t count = 0;
    if (!text ||
        std::from_chars(text->data(), text->data() + text->size(), count).ec != std::errc{}) {
        return 1;
    }
    return count;
}

struct OdsCell {
    std::size_t column;
    std::optional<double> number;
    std::string text;
};

// The tables of content.xml into grids, one sheet each.
class OdsTables {
public:
    explicit OdsTables(std::size_t largestPart) : largest(largestPart) {}

    XmlHandlers Handlers() {
        return {[this](std::string_view element, const XmlAttributes& attributes) {
                    Start(element, attributes);
                },
                [this](std::string_view element) { End(element); },
                [this](std::string_view text) {
                    if (inCell && annotationDepth == 0) {
                        cellText.append(text);
                    }
                }};
    }

    std::vector<WorkbookSheet> Take() { return std::move(sheets); }

private:
    void Start(std::string_view element, const XmlAttributes& attributes) {
        if (element == "table") {
            if (tableDepth++ == 0) {
                const auto name = AttributeOf(attributes, "name");
                sheetName = name ? std::string(*name) : "Sheet" + std::to_string(sheets.size() + 1);
                grid.emplace(largest);
                row = 0;
            }
        } else if (tableDepth != 1) {
            return; // a table inside a cell is no part of the sheet
        } else if (element == "table-row") {
            rowRepeat = Count(attributes, "number-rows-repeated");
            column = 0;
            cells.clear();
        } else if (element == "table-cell" || element == "covered-table-cell") {
            StartCell(attributes);
        } else if (element == "annotation") {
            ++annotationDepth;
        } else if (inCell && annotationDepth == 0) {
            if (element == "p" && paragraphs++ > 0) {
                cellText += ' ';
            } else if (element == "s") {
                cellText.append(std::min(Count(attributes, "c"), kLongestSpaceRun), ' ');
            } else if (element == "tab" || element == "line-break") {
                cellText += ' ';
            }
        }
    }

    void StartCell(const XmlAttributes& attributes) {
        inCell = true;
        paragraphs = 0;
        cellText.clear();
        columnRepeat = Count(attributes, "number-columns-repeated");
        cellNumber.reset();
        const auto type = AttributeOf(attributes, "value-type");
        const auto value = AttributeOf(attributes, "value");
        if (type && value && (*type == "float" || *type == "percentage" || *type == "currency")) {
            double number = 0.0;
            const auto [end, error] =
                std::from_chars(value->data(), value->data() + value->size(), number);
            if (error == std::errc{} && end == value->data() + value->size()) {
                cellNumber = number;
            }
        }
    }

    void End(std::string_view element) {
        if (element == "table") {
            if (--tableDepth == 0) {
                sheets.push_back({sheetName, grid->Take()});
            }
        } else if (tableDepth != 1) {
            return;
        } else if (element == "annotation") {
            --annotationDepth;
        } else if (element == "table-cell" || element == "covered-table-cell") {
            EndCell();
        } else if (element == "table-row") {
            EndRow();
        }
    }

    void EndCell() {
        inCell = false;
        if (cellNumber || !cellText.empty()) {
            for (std::size_t repeat = 0; repeat < columnRepeat; ++repeat) {
                if (column + repeat + 1 > kLargestSheetColumn) {
                    throw EWorkbookError("シートの列が多すぎます (" +
                                         std::to_string(kLargestSheetColumn) + " 列まで)");
                }
                cells.push_back({column + repeat + 1, cellNumber, cellText});
            }
        }
        column += std::min(columnRepeat, kLargestSheetColumn + 1);
    }

    // A row repeated a million times costs nothing when it is empty; one with cells is written
    // as often as it repeats, which SheetGrid bounds.
    void EndRow() {
        if (!cells.empty()) {
            for (std::size_t repeat = 0; repeat < rowRepeat; ++repeat) {
                for (const OdsCell& cell : cells) {
                    if (cell.number) {
                        grid->AddNumber(row + repeat + 1, cell.column, *cell.number);
                    } else {
                        grid->AddText(row + repeat + 1, cell.column, cell.text);
                    }
                }
            }
        }
        row += std::min(rowRepeat, kLargestSheetRow + 1);
    }

    std::size_t largest;
    std::vector<WorkbookSheet> sheets;
    std::optional<SheetGrid> grid;
    std::string sheetName;
    int tableDepth = 0;
    int annotationDepth = 0;
    std::size_t row = 0;
    std::size_t rowRepeat = 1;
    std::size_t column = 0;
    std::size_t columnRepeat = 1;
    std::vector<OdsCell> cells;
    bool inCell = false;
    int paragraphs = 0;
    std::string cellText;
    std::optional<double> cellNumber;
};

} // namespace

std::vector<WorkbookSheet> ReadOdsSheets(const ZipArchive& archive, std::size_t largestPart) {
    OdsTables tables(largestPart);
    XmlPart xml(kContentPart, tables.Handlers());
    archive.ReadPieces(kContentPart, largestPart,
                       [&xml](std::string_view piece) { xml.Feed(piece); });
    xml.Finish();
    return tables.Take();
}
