#include "JpegDamage.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h uses FILE without including it
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace {

struct DamageWatch
{
    jpeg_error_mgr manager; // first: libjpeg hands back a pointer to it
    std::jmp_buf failed;
    bool damaged;
};

DamageWatch& WatchOf(j_common_ptr decoder)
{
    return *reinterpret_cast<DamageWatch*>(decoder->err);
}

bool IsDamage(int code)
{
    switch (code) {
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        return true;
    default: // an unknown JFIF revision or Adobe transform, a thumbnail of the wrong length
        return false;
    }
}

// libjpeg's own handler shows only a picture's first warning; this one sees each, and shows none
// (Qt's decoder, which reads the picture afterwards, logs its first).
void TakeMessage(j_common_ptr decoder, int level)
{
    if (level < 0 && IsDamage(decoder->err->msg_code)) WatchOf(decoder).damaged = true;
}

[[noreturn]] void Fail(j_common_ptr decoder)
{
    std::longjmp(WatchOf(decoder).failed, 1);
}

} // namespace

bool JpegDataDamaged(QByteArrayView data)
{
    // Only C structures live in this frame, so that the jump out of libjpeg on a failure skips no
    // destructor.
    jpeg_decompress_struct decoder;
    DamageWatch watch;
    watch.damaged = false;
    decoder.err = jpeg_std_error(&watch.manager);
    watch.manager.emit_message = TakeMessage;
    watch.manager.error_exit = Fail;
    jpeg_create_decompress(&decoder);
    if (setjmp(watch.failed) != 0) {
        jpeg_destroy_decompress(&decoder);
        return true;
    }
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&decoder, TRUE);
    // Every coefficient is still decoded from the data, where the damage shows; the picture is
    // made at an eighth of its size, the quickest way, and thrown away row by row.
    decoder.scale_num = 1;
    decoder.scale_denom = 8;
    decoder.dct_method = JDCT_IFAST;
    decoder.do_fancy_upsampling = FALSE;
    decoder.do_block_smoothing = FALSE;
    jpeg_start_decompress(&decoder);
    JSAMPARRAY row =
        (*decoder.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE,
                                     decoder.output_width * JDIMENSION(decoder.output_components), 1);
    while (decoder.output_scanline < decoder.output_height)
        jpeg_read_scanlines(&decoder, row, 1);
    // Reads on to the end marker: data cut short or trailing rubbish shows only here.
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return watch.damaged;
}
