#pragma once
// A Tiled XML file being imported: the parsed document and the line numbers that messages need.

#include "SourceError.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace tarvek {

class XmlSource {
public:
    // Throws SourceError when the text is not well-formed XML.
    XmlSource(std::string_view xml, std::string fileName);

    const pugi::xml_document& document() const { return doc_; }

    int lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }
    int lineAt(ptrdiff_t offset) const;
    [[noreturn]] void fail(const pugi::xml_node& node, const std::string& message) const;
    [[noreturn]] void failAt(int line, const std::string& message) const;

    // An attribute that must be there and be a whole number from lo to hi.
    long long number(const pugi::xml_node& node, const char* name, long long lo, long long hi) const;

private:
    std::string text_;
    std::string file_;
    pugi::xml_document doc_;
};

} // namespace tarvek
