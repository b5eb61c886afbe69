#pragma once

// XML read in pieces by expat, as the parts of a workbook are: each element's start with its
// attributes, its text and its end reach a handler by local name, without the namespace prefix
// ("table:table-cell" -> "table-cell"), so that a writer's choice of prefix does not matter.
// Malformed XML raises EWorkbookError naming the part; what a handler raises stops the parse
// and is raised again from Feed or Finish (never through expat's C frames). Expat's own protection
// against entity expansion (billion laughs) stays on, and no external entity is ever loaded.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XML_ParserStruct;

using XmlAttributes = std::vector<std::pair<std::string_view, std::string_view>>;

// The value of the attribute with the local name, if any.
std::optional<std::string_view> AttributeOf(const XmlAttributes& attributes,
                                            std::string_view localName);

struct XmlHandlers {
    std::function<void(std::string_view name, const XmlAttributes& attributes)> start;
    std::function<void(std::string_view name)> end;
    std::function<void(std::string_view text)> text;
};

class XmlPart {
public:
    // part: the entry's name, for messages.
    XmlPart(std::string part, XmlHandlers handlers);
    ~XmlPart();
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    void Feed(std::string_view piece);
    void Finish();

    // What expat's callbacks reach: the handlers, the parser to stop, what a handler raised.
    struct Context {
        XmlHandlers handlers;
        XML_ParserStruct* parser = nullptr;
        std::exception_ptr failure;
    };

private:
    void Parse(std::string_view piece, bool last);

    struct Freer {
        void operator()(XML_ParserStruct* parser) const;
    };
    std::string name;
    Context context;
    std::unique_ptr<XML_ParserStruct, Freer> parser;
};
