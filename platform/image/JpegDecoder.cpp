// JPEG through libjpeg. Its errors leave by longjmp: the jump lands in this function, whose
// frame holds only plain data, so no destructor is skipped.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/image/Image.h"

namespace platform {

namespace {
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings (corrupt but readable data) are not worth a line each.
void onJpegMessage(j_common_ptr) {}

// Decodes into `rgb` (3 bytes a pixel); false with the message in `err`, or in `sizeError` for a
// refused size (a string of the caller's frame, which no jump skips), on failure.
bool readJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>& rgb, int& width, int& height, JpegError& err,
              std::string& sizeError) {
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = onJpegError;
    err.mgr.output_message = onJpegMessage;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (!imageSizeAllowed(cinfo.image_width, cinfo.image_height, sizeError)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        std::snprintf(err.message, sizeof err.message, "CMYK pictures are not supported");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    width = int(cinfo.output_width);
    height = int(cinfo.output_height);
    rgb.resize(size_t(width) * size_t(height) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb.data() + size_t(cinfo.output_scanline) * size_t(width) * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}
}  // namespace

bool decodeJpeg(const uint8_t* data, size_t size, Image& out, std::string& error) {
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    JpegError err;
    std::string sizeError;
    if (!readJpeg(data, size, rgb, width, height, err, sizeError)) {
        error = !sizeError.empty() ? sizeError : err.message[0] ? err.message : "unreadable JPEG";
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba.resize(size_t(width) * size_t(height) * 4);
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) {
        out.rgba[i * 4 + 0] = rgb[i * 3 + 0];
        out.rgba[i * 4 + 1] = rgb[i * 3 + 1];
        out.rgba[i * 4 + 2] = rgb[i * 3 + 2];
        out.rgba[i * 4 + 3] = 255;
    }
    return true;
}

}  // namespace platform
