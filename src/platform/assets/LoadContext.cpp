/*
 * Supports loading from decoding to building: it collects problem messages, tracks the decoder's
 * place in a file and turns decoded references into live objects. While decoding, nested steps
 * lengthen and shorten one shared pointer string, and a failure joins file, pointer and instance
 * note into a prefix before the message is stored. While building, references are looked up by
 * index in the objects made so far, and failures go to the same kind of error list if one was
 * given.
 */
#include "platform/assets/LoadContext.h"

#include "platform/log/QuotedForMessage.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void LoadErrors::Add(std::string message) {
    if (lines_.size() >= kLimit) {
        ++dropped_;
        return;
    }
    lines_.push_back(std::move(message));
}

std::string LoadErrors::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    if (dropped_ > 0)
        text += "\n(" + std::to_string(dropped_) + " more problems not shown)";
    return text;
}

// Lines go through Add, so the limit holds for the merged list too. With 15 lines here, and 10
// lines plus 3 dropped in the other, 5 lines fit, 5 are counted as dropped, and the total dropped
// is 8.
void LoadErrors::Append(const LoadErrors& other) {
    for (const std::string& line : other.lines_)
        Add(line);
    dropped_ += other.dropped_;
}

SceneObject* BuildContext::Resolve(NodeRef ref) const {
    switch (ref.space) {
        case NodeRef::Space::Own:
            return ref.index >= 0 && static_cast<size_t>(ref.index) < own.size() ? own[ref.index] : nullptr;
        case NodeRef::Space::Scene:
            // A negative index needs no test of its own here: cast to size_t it becomes huge and
            // fails the bounds check, giving null.
            return scene && static_cast<size_t>(ref.index) < scene->size() ? (*scene)[ref.index].Get()
                                                                           : nullptr;
        case NodeRef::Space::None:
            break;
    }
    return nullptr;
}

void BuildContext::Fail(const std::string& where, std::string_view what) const {
    if (errors)
        errors->Add(where + ": " + std::string(what));
}

PlaceNote PlaceNote::Around(std::string opening, PlaceNote outer) {
    return PlaceNote(std::make_shared<const Link>(Link{std::move(opening), true, std::move(outer.link_)}));
}

PlaceNote PlaceNote::After(PlaceNote outer, std::string text) {
    return PlaceNote(std::make_shared<const Link>(Link{std::move(text), false, std::move(outer.link_)}));
}

std::string PlaceNote::Text() const {
    // A message names the few instances nearest the place and the one in the scene file; the ones
    // between are only counted, so a message stays short however deep templates nest.
    constexpr size_t kInner = 3;
    constexpr size_t kOuter = 1;
    std::vector<const Link*> links;  // innermost first
    for (const Link* link = link_.get(); link; link = link->outer.get())
        links.push_back(link);
    // The size test comes first because the unsigned subtraction would wrap for short chains. With
    // 7 links, left is 3: link 6 is written, 5 to 3 become one count, then 2, 1 and 0 wrap around
    // it.
    const size_t left = links.size() > kInner + kOuter ? links.size() - kInner - kOuter : 0;
    std::string text;
    for (size_t i = links.size(); i-- > 0;) {
        if (i >= kInner && i < kInner + left) {
            if (i == kInner)
                text = " [... " + std::to_string(left) + " more instances ..." + text + "]";
            continue;
        }
        // Running from outermost to innermost means text already holds the complete outer note, so
        // a wrapping link can enclose it and close the bracket.
        text = links[i]->wraps ? links[i]->text + text + "]" : text + links[i]->text;
    }
    return text;
}

std::string DecodeContext::Where() const {
    return file_ + ": " + (pointer_.empty() ? "/" : pointer_) + note_.Text();
}

void DecodeContext::Fail(std::string_view what) {
    errors_.Add(Where() + ": " + std::string(what));
}

// The length is saved before anything is appended, so the destructor can cut the pointer back to
// it; nested steps must therefore end in reverse order. The key "a/b" adds "/a~1b".
DecodeContext::Step::Step(DecodeContext& context, std::string_view key)
    : context_(context), size_(context.pointer_.size()) {
    context_.pointer_ += '/';
    for (char c : key) {
        // JSON pointer escapes: "~" is "~0" and "/" is "~1".
        if (c == '~') {
            context_.pointer_ += "~0";
        } else if (c == '/') {
            context_.pointer_ += "~1";
        } else {
            context_.pointer_ += c;
        }
    }
}

DecodeContext::Step::Step(DecodeContext& context, size_t index)
    : context_(context), size_(context.pointer_.size()) {
    context_.pointer_ += '/';
    context_.pointer_ += std::to_string(index);
}

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "the string " + QuotedForMessage(value.get_ref<const std::string&>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "the integer " + value.dump();
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::array:
            return "a list of " + std::to_string(value.size());
        case Json::value_t::object:
            return "an object";
        // Reached by the library's remaining kinds, binary and discarded values.
        default:
            return "an unsupported value";
    }
}

}  // namespace platform
