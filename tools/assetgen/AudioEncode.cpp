/*
 * Encodes a mono sample buffer entirely in memory, through LAME or through libvorbis, and puts the
 * result on disk in a single write. Both encoders gather their bytes in a vector, release the
 * library state and then hand over to saveBytes, so a refused setting leaves an existing file at
 * the path untouched. The Ogg path nests three stages: sample blocks become packets, packets
 * become pages, and pages are appended to the vector.
 */
#include "tools/assetgen/AudioEncode.h"

#include "tools/assetgen/Synth.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstring>

namespace assetgen {

namespace {

// Closing is part of the check, because buffered bytes may only reach the disk in fclose. The file
// is closed after a short write too, and a failed open skips both steps.
bool saveBytes(const std::string& path, const unsigned char* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(data, 1, size, f) == size;
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "kelvara-assetgen: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

bool writeMp3(const std::vector<float>& samples, int kbps, const std::string& path) {
    lame_t gf = lame_init();
    if (!gf) return false;
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 5);
    lame_set_write_id3tag_automatic(gf, 0);  // the file starts with a frame
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        std::fprintf(stderr, "kelvara-assetgen: LAME refused its settings for %s\n", path.c_str());
        return false;
    }
    // Room for LAME's worst case of 1.25 bytes per sample plus 7200, and 8192 more for the flush.
    // For 44100 samples that is 55125 + 7200 + 8192 = 70517 bytes.
    std::vector<unsigned char> out(samples.size() * 5 / 4 + 7200 + 8192);
    int n = lame_encode_buffer_ieee_float(gf, samples.data(), samples.data(), int(samples.size()), out.data(),
                                          int(out.size()));
    if (n < 0) {
        lame_close(gf);
        std::fprintf(stderr, "kelvara-assetgen: LAME failed on %s (%d)\n", path.c_str(), n);
        return false;
    }
    int tail = lame_encode_flush(gf, out.data() + n, int(out.size()) - n);
    size_t size = size_t(n + (tail > 0 ? tail : 0));
    // The first frame holds the Info tag (length and gapless data); fill it in now that it is known.
    unsigned char tag[2880];
    size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    // The tag overwrites the frame LAME reserved at offset 0. That only works because no ID3 tag
    // was written ahead of it.
    if (tagSize > 0 && tagSize <= size) std::memcpy(out.data(), tag, tagSize);
    lame_close(gf);
    return saveBytes(path, out.data(), size);
}

bool writeOgg(const std::vector<float>& samples, float quality, const std::string& path) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fprintf(stderr, "kelvara-assetgen: vorbis refused its settings for %s\n", path.c_str());
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Kelvara");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x4b656c76);  // a fixed serial keeps the output reproducible

    std::vector<unsigned char> bytes;
    ogg_page og;
    auto takePage = [&] {
        // The page points into memory owned by the stream and is valid only until the next call on
        // it, so the bytes are copied at once.
        bytes.insert(bytes.end(), og.header, og.header + og.header_len);
        bytes.insert(bytes.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og) != 0) takePage();

    size_t pos = 0;
    bool end = false;
    while (!end) {
        // 10000 samples go in as 4096, 4096 and 1808. The next chunk is 0, which tells the encoder
        // that the input has ended and lets the last page carry the end mark this loop waits for.
        size_t chunk = std::min<size_t>(4096, samples.size() - pos);
        if (chunk == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(chunk));
            std::memcpy(buffer[0], samples.data() + pos, chunk * sizeof(float));
            vorbis_analysis_wrote(&vd, int(chunk));
            pos += chunk;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is taken here, since the bitrate manager hands the packets out below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    takePage();
                    if (ogg_page_eos(&og)) end = true;
                }
            }
        }
    }
    // The block and the DSP state refer to the info structure, so that one is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return saveBytes(path, bytes.data(), bytes.size());
}

}  // namespace assetgen
