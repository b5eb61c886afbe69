#include "analysis/measured/spreadsheet/XlsxSheets.h"

#include "analysis/measured/spreadsheet/SheetGrid.h"
#include "analysis/measured/spreadsheet/WorkbookError.h"
#include "analysis/measured/spreadsheet/XmlParts.h"

#include <charconv>
#include <map>

namespace {

const std::string kWorkbookPart = "xl/workbook.xml";
const std::string kRelationshipsPart = "xl/_rels/workbook.xml.rels";
const std::string kSharedStringsPart = "xl/sharedStrings.xml";

void ReadPart(const ZipArchive& archive, const std::string& part, std::size_t largest,
              XmlHandlers handlers) {
    XmlPart xml(part, std::move(handlers));
    archive.ReadPieces(part, largest, [&xml](std::string_view piece) { xml.Feed(piece); });
    xml.Finish();
}

struct SheetName {
    std::string name;
    std::string relationship;
};

std::vector<SheetName> SheetNames(const ZipArchive& archive, std::size_t largest) {
    std::vector<SheetName> names;
    ReadPart(archive, kWorkbookPart, largest,
             {[&names](std::string_view element, const XmlAttributes& attributes) {
                  if (element != "sheet") {
                      return;
                  }
                  const auto name = AttributeOf(attributes, "name");
                  const auto id = AttributeOf(attributes, "id");
                  if (name && id) {
                      names.push_back({std::string(*name), std::string(*id)});
                  }
              },
              {},
              {}});
    return names;
}

// The parts of the relationships, by their ids: "worksheets/sheet1.xml" is xl/worksheets/…,
// "/xl/worksheets/sheet1.xml" the same from the archive's root.
std::map<std::string, std::string> RelationshipParts(const ZipArchive& archive,
                                                     std::size_t largest) {
    std::map<std::string, std::string> parts;
    ReadPart(archive, kRelationshipsPart, largest,
             {[&parts](std::string_view element, const XmlAttributes& attributes) {
                  const auto id = AttributeOf(attributes, "Id");
                  const auto target = AttributeOf(attributes, "Target");
                  if (element != "Relationship" || !id || !target) {
                      return;
                  }
                  parts[std::string(*id)] = target->starts_with('/')
                                                ? std::string(target->substr(1))
                                                : "xl/" + std::string(*target);
              },
              {},
              {}});
    return parts;
}

// Each string item's text: its runs joined, its phonetic guide (rPh) left out.
std::vector<std::string> SharedStrings(const ZipArchive& archive, std::size_t largest) {
    std::vector<std::string> strings;
    if (!archive.Has(kSharedStringsPart)) {
        return strings;
    }
    std::string current;
    bool inText = false;
    bool inPhonetic = false;
    ReadPart(archive, kSharedStringsPart, largest,
             {[&](std::string_view element, const XmlAttributes&) {
                  if (element == "si") {
                      current.clear();
                  } else if (element == "rPh") {
                      inPhonetic = true;
                  } else if (element == "t") {
                      inText = !inPhonetic;
                  }
              },
              [&](std::string_view element) {
                  if (element == "si") {
                      strings.push_back(std::move(current));
                      current.clear();
                  } else if (element == "rPh") {
                      inPhonetic = false;
                  } else if (element == "t") {
                      inText = false;
                  }
              },
              [&](std::string_view text) {
                  if (inText) {
                      current.append(text);
                  }
              }});
    return strings;
}

std::optional<std::size_t> WholeNumber(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value)
                                                                    : std::nullopt;
}

// One sheet's cells into its grid.
class SheetCells {
public:
    SheetCells(const std::vector<std::string>& sharedStrings, std::size_t largest)
        : strings(sharedStrings), grid(largest) {}

    XmlHandlers Handlers() {
        return {[this](std::string_view element, const XmlAttributes& attributes) {
                    Start(element, attributes);
                },
                [this](std::string_view element) { End(element); },
                [this](std::string_view text) {
                    if (inValue) {
                        value.append(text);
                    }
                }};
    }

    std::string Take() { return grid.Take(); }

private:
    void Start(std::string_view element, const XmlAttributes& attributes) {
        if (element == "row") {
            const auto reference = AttributeOf(attributes, "r");
            const auto number = reference ? WholeNumber(*reference) : std::nullopt;
            row = number ? *number : row + 1;
            column = 0;
        } else if (element == "c") {
            const auto reference = AttributeOf(attributes, "r");
            const auto cell = reference ? CellReference(*reference) : std::nullopt;
            if (cell) {
                row = cell->first;
            }
            column = cell ? cell->second : column + 1;
            const auto typeName = AttributeOf(attributes, "t");
            type = typeName ? std::string(*typeName) : "n";
            value.clear();
        } else if (element == "v" || (element == "t" && !inPhonetic)) {
            inValue = true;
        } else if (element == "rPh") {
            inPhonetic = true;
        }
    }

    void End(std::string_view element) {
        if (element == "v" || element == "t") {
            inValue = false;
        } else if (element == "rPh") {
            inPhonetic = false;
        } else if (element == "c" && !value.empty()) {
            Write();
        }
    }

    void Write() {
        if (type == "s") {
            if (const auto index = WholeNumber(value); index && *index < strings.size()) {
                grid.AddText(row, column, strings[*index]);
            }
            return;
        }
        if (type == "n" || type == "b") {
            double number = 0.0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), number);
            if (error == std::errc{} && end == value.data() + value.size()) {
                grid.AddNumber(row, column, number);
                return;
            }
        }
        grid.AddText(row, column, value); // str, inlineStr, e, and numbers that do not read
    }

    const std::vector<std::string>& strings;
    SheetGrid grid;
    std::size_t row = 0;
    std::size_t column = 0;
    std::string type;
    std::string value;
    bool inValue = false;
    bool inPhonetic = false;
};

} // namespace

std::optional<std::pair<std::size_t, std::size_t>> CellReference(std::string_view reference) {
    std::size_t column = 0;
    std::size_t index = 0;
    while (index < reference.size() && reference[index] >= 'A' && reference[index] <= 'Z') {
        column = column * 26 + static_cast<std::size_t>(reference[index] - 'A' + 1);
        if (column > kLargestSheetColumn) {
            return std::nullopt;
        }
        ++index;
    }
    const std::optional<std::size_t> row = WholeNumber(reference.substr(index));
    if (index == 0 || !row || *row == 0 || *row > kLargestSheetRow) {
        return std::nullopt;
    }
    return std::pair{*row, column};
}

std::vector<WorkbookSheet> ReadXlsxSheets(const ZipArchive& archive, std::size_t largestPart) {
    const std::vector<SheetName> names = SheetNames(archive, largestPart);
    const std::map<std::string, std::string> parts = RelationshipParts(archive, largestPart);
    const std::vector<std::string> strings = SharedStrings(archive, largestPart);
    std::vector<WorkbookSheet> sheets;
    for (const SheetName& name : names) {
        const auto part = parts.find(name.relationship);
        if (part == parts.end() || !archive.Has(part->second)) {
            throw EWorkbookError("ブック (zip) が壊れています: シート「" + name.name +
                                 "」の部分がありません");
        }
        SheetCells cells(strings, largestPart);
        ReadPart(archive, part->second, largestPart, cells.Handlers());
        sheets.push_back({name.name, cells.Take()});
    }
    return sheets;
}
