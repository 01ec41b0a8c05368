/*
 * Parses an XML text and reports problems in it as a thrown SourceError with the file name and
 * line. Lines are worked out only when asked for, by counting newlines up to an offset, so the
 * text is kept beside the parsed document. The checks end in failAt, the one place that throws.
 */
#include "XmlSource.h"

#include "TextParse.h"

#include <algorithm>

namespace tarvek {

XmlSource::XmlSource(std::string_view xml, std::string fileName) : text_(xml), file_(std::move(fileName))
{
    // load_buffer parses a copy of its own, so text_ keeps the newlines that lineAt counts.
    auto result = doc_.load_buffer(text_.data(), text_.size());
    if (!result)
        failAt(lineAt(result.offset), std::string("not well-formed XML: ") + result.description());
}

int XmlSource::lineAt(ptrdiff_t offset) const
{
    // pugixml gives -1 when a node's offset is not known; the result 0 is no real line, as those
    // start at 1.
    if (offset < 0)
        return 0;
    auto end = text_.begin() + static_cast<ptrdiff_t>(std::min(static_cast<size_t>(offset), text_.size()));
    return 1 + static_cast<int>(std::count(text_.begin(), end, '\n'));
}

void XmlSource::fail(const pugi::xml_node& node, const std::string& message) const
{
    failAt(lineOf(node), message);
}

void XmlSource::failAt(int line, const std::string& message) const
{
    throw SourceError{file_, line, message};
}

long long XmlSource::number(const pugi::xml_node& node, const char* name, long long lo, long long hi) const
{
    auto attr = node.attribute(name);
    if (!attr)
        fail(node, std::string("<") + node.name() + "> has no " + name);
    int64_t v = 0;
    // The order matters: v is compared with the limits only after ParseInt has succeeded.
    if (!ParseInt(attr.value(), v) || v < lo || v > hi)
        fail(node, std::string("<") + node.name() + "> " + name + " '" + attr.value() + "' is not a whole number from " +
                       std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

} // namespace tarvek
