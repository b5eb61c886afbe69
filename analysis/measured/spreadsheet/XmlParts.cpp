#include "analysis/measured/spreadsheet/XmlParts.h"

#include "analysis/measured/spreadsheet/WorkbookError.h"

#include <expat.h>

#include <climits>

using XmlPartContext = XmlPart::Context;

namespace {

std::string_view LocalName(const char* name) {
    const std::string_view whole(name);
    const std::size_t colon = whole.rfind(':');
    return colon == std::string_view::npos ? whole : whole.substr(colon + 1);
}

// Runs a handler; what it raises is kept and stops the parse.
template <typename Call> void Guarded(void* data, Call&& call) {
    auto* context = static_cast<XmlPartContext*>(data);
    if (context->failure) {
        return;
    }
    try {
        call(context->handlers);
    } catch (...) {
        context->failure = std::current_exception();
        XML_StopParser(context->parser, XML_FALSE);
    }
}

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    Guarded(data, [&](const XmlHandlers& handlers) {
        if (!handlers.start) {
            return;
        }
        XmlAttributes pairs;
        for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) {
            pairs.emplace_back(LocalName(attribute[0]), std::string_view(attribute[1]));
        }
        handlers.start(LocalName(name), pairs);
    });
}

void OnEnd(void* data, const XML_Char* name) {
    Guarded(data, [&](const XmlHandlers& handlers) {
        if (handlers.end) {
            handlers.end(LocalName(name));
        }
    });
}

void OnText(void* data, const XML_Char* text, int length) {
    Guarded(data, [&](const XmlHandlers& handlers) {
        if (handlers.text) {
            handlers.text(std::string_view(text, static_cast<std::size_t>(length)));
        }
    });
}

} // namespace

std::optional<std::string_view> AttributeOf(const XmlAttributes& attributes,
                                            std::string_view localName) {
    for (const auto& [name, value] : attributes) {
        if (name == localName) {
            return value;
        }
    }
    return std::nullopt;
}

void XmlPart::Freer::operator()(XML_ParserStruct* opened) const {
    XML_ParserFree(opened);
}

XmlPart::XmlPart(std::string part, XmlHandlers partHandlers)
    : name(std::move(part)), parser(XML_ParserCreate("UTF-8")) {
    if (!parser) {
        throw EWorkbookError("ブックの「" + name + "」を読む準備ができません");
    }
    context.handlers = std::move(partHandlers);
    context.parser = parser.get();
    XML_SetUserData(parser.get(), &context);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
}

XmlPart::~XmlPart() = default;

void XmlPart::Parse(std::string_view piece, bool last) {
    // Pieces come from ZipArchive, at most 64 KiB each, well within an int.
    const bool parsed = piece.size() <= static_cast<std::size_t>(INT_MAX) &&
                        XML_Parse(parser.get(), piece.data(), static_cast<int>(piece.size()),
                                  last ? 1 : 0) == XML_STATUS_OK;
    if (context.failure) {
        std::rethrow_exception(context.failure);
    }
    if (!parsed) {
        throw EWorkbookError("ブックの「" + name + "」が XML として読めません (" +
                             std::to_string(XML_GetCurrentLineNumber(parser.get())) +
                             " 行目: " + XML_ErrorString(XML_GetErrorCode(parser.get())) + ")");
    }
}

void XmlPart::Feed(std::string_view piece) {
    Parse(piece, false);
}

void XmlPart::Finish() {
    Parse({}, true);
}
