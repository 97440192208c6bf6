// Windows decodes the stored pictures with its own imaging component (WIC).
#include <wincodec.h>
#include <windows.h>

#include <stdexcept>
#include <string>

#include "scene/palette_picture.h"

namespace bomo {

namespace {

// COM on this thread for as long as the decoder needs it; a thread that has
// it already keeps it as it is.
class ComOnThisThread {
  public:
    // Both S_OK and S_FALSE (COM already on in this apartment model) count as success and each
    // needs its own CoUninitialize; a failure such as RPC_E_CHANGED_MODE leaves the thread's
    // apartment as it was and is not undone.
    ComOnThisThread() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComOnThisThread() {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    ComOnThisThread(const ComOnThisThread&) = delete;
    ComOnThisThread& operator=(const ComOnThisThread&) = delete;

  private:
    HRESULT result_;
};

// Holds one reference to a COM object and gives it back at the end.
template <class T>
class Held {
  public:
    Held() = default;
    ~Held() {
        if (object_ != nullptr) {
            object_->Release();
        }
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    // For a creating call to fill; use it only on an empty Held, since an object already held
    // would be overwritten without its Release.
    T** put() { return &object_; }
    T* get() const { return object_; }
    T* operator->() const { return object_; }

  private:
    T* object_ = nullptr;
};

// Eight hex digits plus the terminator fit the buffer; E_FAIL, for example, appears as 0x80004005.
void check(HRESULT result, const char* what) {
    if (FAILED(result)) {
        char code[16];
        wsprintfA(code, "%08lX", static_cast<unsigned long>(result));
        throw std::runtime_error(std::string("GIF: ") + what + " (WIC error 0x" + code + ")");
    }
}

}  // namespace

PalettePicture decode_gif(std::span<const std::uint8_t> bytes) {
    // Declared before every Held, so it is destroyed after all of them and each object is released
    // while COM is still on.
    const ComOnThisThread com;
    Held<IWICImagingFactory> factory;
    check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(factory.put())),
          "cannot start the imaging component");

    Held<IWICStream> stream;
    check(factory->CreateStream(stream.put()), "cannot make a stream");
    // The stream reads the caller's bytes in place, so they must stay alive until the decoder is
    // gone; the const_cast is only for the API's signature.
    check(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                       static_cast<DWORD>(bytes.size())),
          "cannot read the bytes");
    // A GIF and nothing else.
    Held<IWICBitmapDecoder> decoder;
    check(factory->CreateDecoder(GUID_ContainerFormatGif, nullptr, decoder.put()),
          "no GIF decoder");
    check(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand), "cannot open");
    UINT frames = 0;
    check(decoder->GetFrameCount(&frames), "cannot decode");
    if (frames < 1) {
        throw std::runtime_error("GIF: no image");
    }
    Held<IWICBitmapFrameDecode> frame;
    // Only the first frame is taken; any later frames of an animated GIF are ignored.
    check(decoder->GetFrame(0, frame.put()), "cannot decode");

    WICPixelFormatGUID format{};
    check(frame->GetPixelFormat(&format), "cannot decode");
    // Anything else is refused, because the copy below assumes one byte per pixel.
    if (format != GUID_WICPixelFormat8bppIndexed) {
        throw std::runtime_error("GIF: not decoded as palette indexes");
    }
    UINT width = 0;
    UINT height = 0;
    check(frame->GetSize(&width, &height), "cannot decode");

    Held<IWICPalette> palette;
    check(factory->CreatePalette(palette.put()), "cannot make a palette");
    check(frame->CopyPalette(palette.get()), "no colour table");
    UINT count = 0;
    check(palette->GetColorCount(&count), "no colour table");
    std::vector<WICColor> colours(count);
    // The call writes back the count it actually gave, and the loop below uses that count.
    check(palette->GetColors(count, colours.data(), &count), "no colour table");

    PalettePicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    for (UINT i = 0; i < count; ++i) {
        // Masking drops the alpha byte, keeping 0xRRGGBB.
        picture.palette.push_back(colours[i] & 0xFFFFFF);  // 0xAARRGGBB
    }
    // One byte per pixel makes the stride equal to the width: a 10 x 4 picture has stride 10 and
    // 40 bytes.
    picture.indexes.resize(static_cast<std::size_t>(width) * height);
    check(frame->CopyPixels(nullptr, width, static_cast<UINT>(picture.indexes.size()),
                            picture.indexes.data()),
          "cannot decode");
    // Each index must be below the palette's size: with a 16-colour table, index 16 or above is
    // refused.
    for (std::uint8_t i : picture.indexes) {
        if (i >= picture.palette.size()) {
            throw std::runtime_error("GIF: a pixel names no palette entry");
        }
    }
    return picture;
}

}  // namespace bomo
