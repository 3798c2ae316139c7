#pragma once
// A picture: its size always, its RGBA pixels (straight alpha, rows from the
// top) when they could be read. A PNG file gives its size from its header at
// once and is decoded when its pixels are first asked for (most pictures are
// only ever laid out: decoding them all would cost the time and memory of
// every sheet a screen loads); for other files, or
// when only the size is wanted, pictureSize() gives the size from the PNG
// header, else from the resource root's "sizes.txt" manifest (lines
// "name width height", or "name width height opaque" for a panel or
// background: its stand-in box covers what lies under it), else a logged
// default of 64 x 64.
#include "eng/Ref.h"
#include "eng/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image : public Ref {
public:
    Image() = default;

    // Resolves the name through FileUtils. PNG: size now, pixels on first
    // use. Other files that exist: size from the manifest or the default, no
    // pixels.
    bool initWithImageFile(const std::string& name);
    // PNG bytes in memory.
    bool initWithImageData(const unsigned char* data, size_t len);
    // Raw RGBA8888 pixels, width * height * 4 bytes, rows from the top.
    bool initWithRawData(const unsigned char* data, size_t len, int width, int height, int bitsPerComponent = 8,
                         bool preMulti = false);

    int getWidth() const { return mWidth; }
    int getHeight() const { return mHeight; }
    bool hasPixels() const { return !pixels().empty(); }
    // Pixels decoded or a PNG file still to decode (no decoding here).
    bool mayHavePixels() const { return mPending || !mPixels.empty(); }
    unsigned char* getData() { return pixels().empty() ? nullptr : mPixels.data(); }
    const unsigned char* getData() const { return pixels().empty() ? nullptr : mPixels.data(); }
    size_t getDataLen() const { return pixels().size(); }
    bool hasPremultipliedAlpha() const { return mPremultiplied; }
    const std::string& getFilePath() const { return mPath; }
    // RGBA of one pixel; transparent black outside or without pixels.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& c);

    // Writes the pixels as a PNG (needs pixels).
    bool saveToFile(const std::string& path) const;

    // Width and height from a PNG's IHDR chunk; false when not a PNG.
    static bool readPngSize(const unsigned char* data, size_t len, int& width, int& height);
    // The size of a picture by resource name (see the header comment).
    static Size pictureSize(const std::string& name);
    // Whether the manifest marks the picture opaque (a panel or background).
    static bool listedOpaque(const std::string& name);
    // Forget the loaded size manifest (after the resource root changed).
    static void resetSizeManifest();
    static constexpr int kDefaultSide = 64;

private:
    bool decodePng(const unsigned char* data, size_t len);
    // The pixels, decoding the file first when that is still owed.
    std::vector<unsigned char>& pixels() const;

    int mWidth = 0;
    int mHeight = 0;
    bool mPremultiplied = false;
    mutable bool mPending = false;  // a PNG file whose pixels are not decoded yet
    mutable std::vector<unsigned char> mPixels;
    std::string mPath;
};

}  // namespace eng
