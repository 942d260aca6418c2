/*
 * Encodes one mono clip to an Ogg Vorbis file in a single call. Blocks of samples go into the
 * Vorbis analysis state, which yields packets; the Ogg stream gathers these into pages, and
 * WritePages puts the pages on disk. The three header packets must go in before any audio, and a
 * zero-length write closes the stream. The result is false if the file can't be opened, the
 * encoder refuses the settings or a page write fails.
 */
#include "Ogg.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace soundgen {
namespace {

constexpr float kQuality = 0.4f;    // about 64 kbit/s for mono: no audible loss on these sounds
constexpr long kBlock = 4096;       // samples handed to the encoder at a time
constexpr int kSerial = 0x5c0ba;    // fixed, so that a build writes the same file every time

bool WritePages(std::ofstream& o, ogg_stream_state& os, bool flush) {
    ogg_page page;
    // Pageout gives a page only once enough data has gathered, while flush forces out whatever is
    // left; both return 0 when there is nothing more to write.
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        o.write(reinterpret_cast<const char*>(page.header), page.header_len);
        o.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
    return static_cast<bool>(o);
}

}  // namespace

bool WriteOgg(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream o(file, std::ios::binary);
    if (!o) return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, kQuality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "scopa soundgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, kSerial);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    bool ok = WritePages(o, os, true);  // the headers stand on pages of their own

    for (size_t at = 0; ok; at += kBlock) {
        // The inner min keeps the unsigned subtraction from wrapping once at is past the end. With
        // 5000 samples the rounds take 4096, 904 and then 0.
        long n = static_cast<long>(std::min<size_t>(kBlock, samples.size() - std::min(at, samples.size())));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (long i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + static_cast<size_t>(i)], -1.0f, 1.0f);
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));  // 0: the end of the stream
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                ok = ok && WritePages(o, os, false);
            }
        }
        if (n == 0) break;
    }
    ok = ok && WritePages(o, os, true);

    // Cleared in reverse order of set-up, since the block and the analysis state still refer to
    // vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return ok;
}

}  // namespace soundgen
