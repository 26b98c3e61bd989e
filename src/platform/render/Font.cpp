/*
 * Turns a TrueType file into a one-channel glyph atlas and lays text out as quads that point into
 * it. Load bakes a fixed set of characters at one size; line metrics, advances and layouts scale
 * those baked numbers by fontSize / kBakeSize, so a new font size needs no new bake. Layout
 * decodes UTF-8, breaks the codepoints into lines and then places the quads, with both passes
 * reading the same glyph table. RasterizeGlyph bypasses the atlas and draws from the font's
 * outlines. Default searches once per process, so SetAssetFolder has to come before its first
 * call.
 */
#include "platform/render/Font.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/log/Log.h"

namespace platform {

namespace {

constexpr float kBakeSize = 48.0f;
constexpr int kAtlasSize = 1024;
constexpr int kSolidRows = 4;
struct CodepointRange {
    int first;
    int count;
};
// Latin-1, the bullet, the ellipsis, the arrow of "level 2 → 3", the euro sign and the settings gear.
constexpr CodepointRange kRanges[] = {{32, 95},    {160, 96},   {0x2022, 1}, {0x2026, 1},
                                      {0x2192, 1}, {0x20AC, 1}, {0x2699, 1}};

std::filesystem::path assetFolder;

}  // namespace

// info keeps pointers into data, so data must stay unchanged for as long as info is used. Handing
// the Impl on by unique_ptr leaves the bytes where they are.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::map<char32_t, stbtt_packedchar> glyphs;
    float ascent = 0;  // at the bake size
    float lineHeight = 0;

    const stbtt_packedchar* Find(char32_t codepoint) const {
        auto found = glyphs.find(codepoint);
        if (found != glyphs.end())
            return &found->second;
        // Unknown characters show as '?' rather than vanish.
        found = glyphs.find(U'?');
        return found != glyphs.end() ? &found->second : nullptr;
    }
};

// Adds to the current positions, so a second call shifts the lines again. A 60-wide line in a
// 100-wide box at alignment 0.5 moves by (100 - 60) * 0.5 = 20; a line wider than the box moves
// left for any positive alignment.
void TextLayout::AlignLines(float boxWidth, float alignment) {
    for (size_t line = 0; line < lineStarts.size(); ++line) {
        const float shift = (boxWidth - lineWidths[line]) * alignment;
        // A line ends where the next one starts, and the last at the end of the glyphs. An empty
        // line has start equal to end and moves nothing.
        const size_t end = line + 1 < lineStarts.size() ? lineStarts[line + 1] : glyphs.size();
        for (size_t i = lineStarts[line]; i < end; ++i) {
            glyphs[i].min.x += shift;
            glyphs[i].max.x += shift;
        }
    }
}

// Malformed input gives U+FFFD per rejected byte instead of failing. That character is not among
// the baked ranges, so a layout draws it as '?'.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        // Catches a stray continuation byte as well as a sequence cut off by the end of the text,
        // which keeps the loop below from reading past it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For E2
        // 82 AC the lead gives 2, then (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C = 0x20AC,
        // the euro sign.
        char32_t codepoint = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Skips just the lead byte, so a good character right after a broken sequence is still
            // decoded.
            ++i;
            continue;
        }
        out.push_back(codepoint);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (impl->data.empty() || !stbtt_InitFont(&impl->info, impl->data.data(), 0))
        return nullptr;

    auto atlas = std::make_shared<Texture>(kAtlasSize, kAtlasSize, 1);
    stbtt_pack_context pack;
    // Glyphs go above the last rows, which stay solid: flat UI quads sample them, so panels and text
    // share one texture and draw together.
    std::vector<uint8_t>& pixels = atlas->EditPixels();
    // The packer is told the atlas is kSolidRows shorter than it is, which keeps glyphs out of the
    // solid rows; the one-texel padding separates neighbours when the texture is filtered.
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasSize, kAtlasSize - kSolidRows, kAtlasSize, 1, nullptr))
        return nullptr;
    std::fill(pixels.end() - kAtlasSize * kSolidRows, pixels.end(), uint8_t{255});
    stbtt_PackSetOversampling(&pack, 1, 1);
    for (const CodepointRange& range : kRanges) {
        std::vector<stbtt_packedchar> packed(static_cast<size_t>(range.count));
        // STBTT_POINT_SIZE makes the size an em size, matching the em scale used for the ascent
        // and line height below. Without it glyphs and line spacing would disagree.
        if (!stbtt_PackFontRange(&pack, impl->data.data(), 0, STBTT_POINT_SIZE(kBakeSize), range.first,
                                 range.count, packed.data())) {
            continue;  // a range the font lacks; its characters fall back to '?'
        }
        for (int i = 0; i < range.count; ++i)
            impl->glyphs[static_cast<char32_t>(range.first + i)] = packed[i];
    }
    stbtt_PackEnd(&pack);

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
    // Font sizes are em sizes, as in text tools; a line is a little taller than that.
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl->info, kBakeSize);
    impl->ascent = static_cast<float>(ascent) * scale;
    // descent is negative below the baseline, so subtracting it adds to the height. With 2048
    // units per em, ascent 1900, descent -500 and gap 0, the line is 2400 * 48 / 2048 = 56.25 at
    // the bake size.
    impl->lineHeight = static_cast<float>(ascent - descent + gap) * scale;

    std::shared_ptr<Font> font(new Font(std::move(impl)));
    font->atlas_ = std::move(atlas);
    return font;
}

void Font::SetAssetFolder(std::filesystem::path folder) {
    assetFolder = std::move(folder);
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> loaded;
    static bool searched = false;
    if (searched)
        return loaded;
    // Set before the search, so a failed one is remembered too and later calls return null without
    // touching the disk or logging again.
    searched = true;
    std::vector<std::filesystem::path> candidates;
    const std::filesystem::path font = "fonts/DejaVuSans.ttf";
    if (!assetFolder.empty())
        candidates.push_back(assetFolder / font);
    // Shipped beside the executable or one folder up, then the working folder.
    std::error_code error;
    // This link exists on Linux. Elsewhere error is set instead of an exception being thrown, and
    // the two folders near the executable are left out.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        candidates.push_back(executable.parent_path() / "assets" / font);
        candidates.push_back(executable.parent_path().parent_path() / "assets" / font);
    }
    candidates.push_back("assets" / font);
#ifdef MENAGERIE_DEFAULT_ASSETS
    candidates.push_back(std::filesystem::path(MENAGERIE_DEFAULT_ASSETS) / font);
#endif
    candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (const auto& candidate : candidates) {
        // A candidate that is missing or does not parse as a font yields null, and the search
        // moves on to the next path.
        if ((loaded = Load(candidate)))
            return loaded;
    }
    Log("No font found (looked for assets/fonts/DejaVuSans.ttf); text will not show.");
    return nullptr;
}

// pixelHeight spans ascent to descent here, not the em, so the same number gives a different glyph
// size than a fontSize does. Characters outside the baked ranges work as well, if the font has
// them.
Font::GlyphBitmap Font::RasterizeGlyph(char32_t codepoint, float pixelHeight) const {
    GlyphBitmap bitmap;
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
    int xoff = 0, yoff = 0;
    unsigned char* pixels = stbtt_GetCodepointBitmap(&impl_->info, scale, scale, static_cast<int>(codepoint),
                                                     &bitmap.width, &bitmap.height, &xoff, &yoff);
    // A character without an outline, such as a space, has no bitmap and comes back with zero
    // width and height.
    if (!pixels)
        return {};
    bitmap.coverage.assign(pixels, pixels + static_cast<size_t>(bitmap.width) * bitmap.height);
    stbtt_FreeBitmap(pixels, nullptr);
    return bitmap;
}

glm::vec2 Font::SolidUv() const {
    // The point is (2, 1022) in texels, the middle of solid rows 1020 to 1023, so linear filtering
    // blends in no glyph texels.
    return {2.0f / kAtlasSize, (kAtlasSize - kSolidRows / 2.0f) / kAtlasSize};
}

float Font::LineHeight(float fontSize) const {
    return impl_->lineHeight * fontSize / kBakeSize;
}
float Font::Ascent(float fontSize) const {
    return impl_->ascent * fontSize / kBakeSize;
}

float Font::Advance(char32_t codepoint, float fontSize) const {
    const stbtt_packedchar* glyph = impl_->Find(codepoint);
    return glyph ? glyph->xadvance * fontSize / kBakeSize : 0.0f;
}

// There is at least one line, so empty text still measures one line high with zero width.
TextLayout Font::Layout(std::string_view utf8, float fontSize, float boxWidth, bool wrap) const {
    const std::u32string text = DecodeUtf8(utf8);
    // Break into lines of codepoints first, then place them.
    std::vector<std::u32string> lines(1);
    std::vector<float> widths(1, 0.0f);
    const bool wrapping = wrap && boxWidth > 0;
    for (char32_t c : text) {
        if (c == U'\r')
            continue;
        if (c == U'\n') {
            lines.emplace_back();
            widths.push_back(0.0f);
            continue;
        }
        const float advance = Advance(c, fontSize);
        std::u32string& line = lines.back();
        // A space does not start a new line, it may hang over the edge; the empty-line test lets a
        // glyph wider than the box stand alone. With advances of 10 and a box of 50, "abc defg"
        // overflows at 'e': the line becomes "abc", and "d" is carried down to be joined by "efg".
        if (wrapping && c != U' ' && !line.empty() && widths.back() + advance > boxWidth) {
            // Move the last word to a new line; a single word that is too long breaks here.
            const size_t space = line.find_last_of(U' ');
            std::u32string carried = space == std::u32string::npos ? U"" : line.substr(space + 1);
            if (space != std::u32string::npos)
                line.erase(space);
            while (!line.empty() && line.back() == U' ')
                line.pop_back();
            // Both widths are summed afresh, because the space at the break and those before it
            // belong to neither line now.
            float width = 0;
            for (char32_t kept : line)
                width += Advance(kept, fontSize);
            widths.back() = width;
            float carriedWidth = 0;
            for (char32_t moved : carried)
                carriedWidth += Advance(moved, fontSize);
            lines.push_back(std::move(carried));
            widths.push_back(carriedWidth);
        }
        // Uses lines.back() again, since the push above may have reallocated the vector and left
        // the line reference dangling.
        lines.back().push_back(c);
        widths.back() += advance;
    }

    TextLayout layout;
    layout.lines = static_cast<int>(lines.size());
    const float lineHeight = LineHeight(fontSize);
    const float scale = fontSize / kBakeSize;
    for (float width : widths)
        layout.size.x = std::max(layout.size.x, width);
    layout.size.y = lineHeight * static_cast<float>(lines.size());
    layout.lineWidths = widths;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Counts quads, not characters: spaces produce no quad, so these indices cannot be used to
        // index the text.
        layout.lineStarts.push_back(layout.glyphs.size());
        float x = 0;
        // Text space has y up from the top of the box, so baselines are negative. With ascent 20
        // and line height 24, the second line sits at -(20 + 24) = -44.
        const float baseline = -(Ascent(fontSize) + lineHeight * static_cast<float>(i));
        for (char32_t c : lines[i]) {
            const stbtt_packedchar* glyph = impl_->Find(c);
            if (!glyph)
                continue;
            if (glyph->x1 > glyph->x0) {
                GlyphQuad quad;
                // stb offsets grow downwards from the baseline, so yoff2, the glyph's bottom,
                // gives the lower edge. With scale 1, baseline -20, yoff -15 and yoff2 3, the quad
                // runs from -23 to -5; uvMin takes y1 for the same reason.
                quad.min = {x + glyph->xoff * scale, baseline - glyph->yoff2 * scale};
                quad.max = {x + glyph->xoff2 * scale, baseline - glyph->yoff * scale};
                quad.uvMin = {glyph->x0 / static_cast<float>(kAtlasSize),
                              glyph->y1 / static_cast<float>(kAtlasSize)};
                quad.uvMax = {glyph->x1 / static_cast<float>(kAtlasSize),
                              glyph->y0 / static_cast<float>(kAtlasSize)};
                layout.glyphs.push_back(quad);
            }
            x += glyph->xadvance * scale;
        }
    }
    return layout;
}

}  // namespace platform
