/*
 * Reads and writes values as a tag byte followed by a payload whose size comes from the tag or
 * from a length byte. The reader returns one whole value per call and, after the first bad one,
 * keeps answering with the error tag; the writer appends to one growing buffer.
 */
#include "items/Tagged.h"

namespace tarvek {

TaggedValue TaggedReader::Next()
{
    TaggedValue value;
    if (stopped_ || reader_.atEnd()) {
        value.tag = stopped_ ? kTagError : kTagEnd;
        return value;
    }
    uint8_t tag = 0;
    reader_.u8(tag);
    bool ok = false;
    switch (tag) {
    case kTagFlag:
    case kTagByte: {
        uint8_t b = 0;
        ok = reader_.u8(b);
        value.number = b;
        break;
    }
    case kTagWord: {
        int16_t w = 0;
        ok = reader_.i16(w);
        value.number = w;
        break;
    }
    case kTagInt:
        ok = reader_.i32(value.number);
        break;
    case kTagText: {
        uint8_t length = 0;
        ok = reader_.u8(length) && reader_.text(length, value.text);
        break;
    }
    default:
        break;
    }
    if (!ok) {
        // Without a known size nothing after this value can be placed: stop here.
        stopped_ = true;
        return TaggedValue{kTagError, 0, {}};
    }
    value.tag = tag;
    return value;
}

bool TaggedWriter::Text(std::string_view text)
{
    // Tested before the tag is pushed, so a refused text leaves no half-written value behind.
    if (text.size() > 255)
        return false;
    bytes_.push_back(kTagText);
    bytes_.push_back(static_cast<uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return true;
}

void TaggedWriter::put(uint8_t tag, uint32_t value, int width)
{
    bytes_.push_back(tag);
    // Low byte first: 258 with width 4 gives 2, 1, 0, 0 after its tag.
    for (int i = 0; i < width; ++i)
        bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace tarvek
