#pragma once

// What a measured table holds once read (ReadMeasuredTable, MeasuredTable.h): its rows with the
// format they were read under, the metadata above them and within the blocks, the header's
// names, and the lines that were no rows, each with its line number. The parts of the reader
// that fill it (TableLayout.h) and those that use it speak of these.

#include "analysis/measured/TableFormat.h"
#include "analysis/measured/TableRowList.h"
#include "analysis/measured/TextDecoding.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct MetadataEntry {
    int line;
    std::string key;
    std::string value; // empty for a key alone
};

struct RejectedLine {
    int line;
    std::string text;
};

// Rows that follow a repeated header or a table marker, with the metadata written above them.
struct TableBlock {
    std::size_t firstRow;
    std::vector<MetadataEntry> metadata;
};

struct MeasuredTable {
    TextEncoding encoding = TextEncoding::Utf8;
    TableFormat format;
    std::vector<MetadataEntry> metadata;
    std::optional<int> headerLine;
    std::vector<std::string> columnNames; // as the header writes them; empty without one
    TableRowList rows;                    // their values view `numbers`
    std::shared_ptr<const std::vector<double>> numbers; // every row's, shared by copies
    std::vector<TableBlock> blocks; // after the first block, which starts at the first row
    std::vector<RejectedLine> rejected;
    std::vector<RejectedLine> markers; // table markers ("BEGIN", "END") where they stand
    std::size_t columnCount = 0;       // the most fields any row holds
};
