#include "analysis/measured/ColumnAlternatives.h"

#include "analysis/measured/ColumnHeadings.h"

namespace {

// What PreferenceOf's rank says of a column of the role: 2 measured or Cp, 0 set or Cs.
std::string KindOf(ColumnRole role, const std::string& heading) {
    const int preference = PreferenceOf(SplitHeading(heading).name);
    if (preference == 1) {
        return {};
    }
    if (role == ColumnRole::Voltage) {
        return preference == 2 ? "(測定値)" : "(設定値)";
    }
    return preference == 2 ? "(並列モデル)" : "(直列モデル)";
}

std::string Quoted(const MeasuredTable& table, ColumnRole role, std::size_t column) {
    const std::string name = ColumnName(table, column);
    return "「" + name + "」" + KindOf(role, name);
}

} // namespace

std::vector<std::size_t> OtherColumnsNamed(const MeasuredTable& table, ColumnRole role,
                                           std::size_t chosen) {
    std::vector<std::size_t> others;
    for (std::size_t column = 0; column < table.columnNames.size(); ++column) {
        if (column != chosen && RoleOfColumn(table, column) == role) {
            others.push_back(column);
        }
    }
    return others;
}

std::vector<std::string> ColumnAlternativeNotes(const MeasuredTable& table,
                                                const ColumnChoice& choice) {
    std::vector<std::string> notes;
    const struct {
        ColumnRole role;
        std::size_t chosen;
        const char* symbol;
    } quantities[] = {{ColumnRole::Voltage, choice.voltage, "V"},
                      {ColumnRole::Capacitance, choice.capacitance, "C"}};
    for (const auto& quantity : quantities) {
        const std::vector<std::size_t> others =
            OtherColumnsNamed(table, quantity.role, quantity.chosen);
        if (others.empty()) {
            continue;
        }
        std::string note = std::string(quantity.symbol) + " は" +
                           Quoted(table, quantity.role, quantity.chosen) + "、ほかに";
        for (std::size_t index = 0; index < others.size(); ++index) {
            note += (index > 0 ? "、" : "") + Quoted(table, quantity.role, others[index]);
        }
        notes.push_back(std::move(note));
    }
    return notes;
}
