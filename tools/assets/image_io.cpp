/*
 * Writes a canvas to disk, either as an 8-bit RGBA PNG through libpng or as an RGB JPEG through
 * libjpeg. Each writer first converts the whole canvas to packed bytes, then opens the file
 * through a FilePtr that closes it when the function returns or throws, then hands the rows to the
 * encoder from top to bottom. A file that cannot be opened, and a libpng failure, both raise
 * std::runtime_error naming the path.
 */
#include "tools/assets/image_io.h"

#include <png.h>
#include <cstdio>
#include <jpeglib.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace quelbrin::assets {

namespace {
// The deleter of FilePtr, so the stream is closed on every return and on every exception that
// leaves a writer.
struct FileCloser {
    void operator()(FILE* f) const { if (f) std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Mode "wb" truncates an existing file; the throw means callers always receive a non-null handle.
FilePtr OpenForWriting(const std::string& path) {
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (!f) throw std::runtime_error("cannot write " + path);
    return f;
}
}  // namespace

void WritePng(const std::string& path, const Canvas& canvas, bool noOpaqueBlack) {
    std::vector<uint8_t> rgba = canvas.ToRgba8(noOpaqueBlack);
    FilePtr f = OpenForWriting(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed for " + path);
    }
    // libpng reports errors by jumping back here; the structs are freed before throwing, and the
    // FilePtr then closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed writing " + path);
    }
    png_init_io(png, f.get());
    // 8 bits per channel and RGBA, which matches the 4-byte pixel stride used by the row loop
    // below.
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.W()), static_cast<png_uint_32>(canvas.H()), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // zlib level 9 gives the smallest files at the cost of encoding time.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // Row y starts y * W * 4 bytes into the buffer; for a width of 100, row 2 starts at byte 800.
    for (int y = 0; y < canvas.H(); ++y)
        png_write_row(png, rgba.data() + static_cast<size_t>(y) * canvas.W() * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

void WriteJpeg(const std::string& path, const Canvas& canvas, int quality) {
    std::vector<uint8_t> rgb = canvas.ToRgb8();
    FilePtr f = OpenForWriting(path);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f.get());
    cinfo.image_width = static_cast<JDIMENSION>(canvas.W());
    cinfo.image_height = static_cast<JDIMENSION>(canvas.H());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults derives its choices from in_color_space, so that field must be set before
    // this call.
    jpeg_set_defaults(&cinfo);
    // TRUE keeps the quantisation tables within baseline JPEG limits.
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Full-resolution colour keeps the thin neon lines crisp.
    cinfo.comp_info[0].h_samp_factor = 1;
    // With the luminance at 1×1, it samples like the chroma components, so no channel is
    // subsampled.
    cinfo.comp_info[0].v_samp_factor = 1;
    // Builds Huffman tables fitted to this image, which gives a smaller file in exchange for an
    // extra pass.
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    // Each call writes one row and advances next_scanline; that row starts next_scanline * W * 3
    // bytes into the buffer.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = rgb.data() + static_cast<size_t>(cinfo.next_scanline) * canvas.W() * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
}

}  // namespace quelbrin::assets
