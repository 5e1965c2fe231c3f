#include "kiln/soundmw/codec.h"

#include <cstring>
#include <mutex>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/services.h"

namespace kiln::soundmw {
namespace {

struct RegisteredCodec {
  const CodecDescription* description;
  int32_t priority;
};

constexpr int kMaxCodecs = 16;

struct Registry {
  std::mutex mutex;
  RegisteredCodec codecs[kMaxCodecs] = {};
  int count = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Ascending priority; equal priorities keep their registration order.
void sort_codecs(Registry& r) {
  for (int i = 1; i < r.count; ++i) {
    RegisteredCodec c = r.codecs[i];
    int j = i - 1;
    while (j >= 0 && r.codecs[j].priority > c.priority) {
      r.codecs[j + 1] = r.codecs[j];
      --j;
    }
    r.codecs[j + 1] = c;
  }
}

}  // namespace

int codec_register(const CodecDescription* description, int32_t priority) {
  if (!description || !description->open || description->object_size < sizeof(CodecState)) {
    return kErrInvalidParam;
  }
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (int i = 0; i < r.count; ++i) {
    if (r.codecs[i].description == description) {
      r.codecs[i].priority = priority;
      sort_codecs(r);
      return kOk;
    }
  }
  if (r.count == kMaxCodecs) return kErrMemory;
  r.codecs[r.count++] = RegisteredCodec{description, priority};
  sort_codecs(r);
  return kOk;
}

void codec_unregister(const CodecDescription* description) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (int i = 0; i < r.count; ++i) {
    if (r.codecs[i].description != description) continue;
    for (int j = i + 1; j < r.count; ++j) r.codecs[j - 1] = r.codecs[j];
    --r.count;
    return;
  }
}

CodecState* codec_create(const CodecDescription* description) {
  if (!description || description->object_size < sizeof(CodecState)) return nullptr;
  auto* codec = static_cast<CodecState*>(mw_alloc_zeroed(description->object_size));
  if (!codec) return nullptr;
  codec->description = description;
  codec->sound_type = description->sound_type;
  codec->mode_mask = ~0u;
  codec->channel_limit = kPerSoundChannelLimit;
  return codec;
}

int codec_release(CodecState* codec) {
  if (!codec) return kOk;
  int r = kOk;
  if (codec->description && codec->description->close) r = codec->description->close(codec);
  codec_block_buffer_free(codec);
  mw_free(codec);
  return r;
}

int codec_open_file(MwFile* file, uint32_t mode, SoundCreateInfo* info, CodecState** out) {
  if (!file || !out) return kErrInvalidParam;
  *out = nullptr;
  RegisteredCodec codecs[kMaxCodecs];
  int count = 0;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    count = r.count;
    std::memcpy(codecs, r.codecs, sizeof(RegisteredCodec) * size_t(count));
  }
  // A keyed file deciphers from its first byte on.
  if (info && info->key_text && info->key_text[0] && !mw_file_has_key(file)) {
    const int r = mw_file_set_key(file, info->key_text);
    if (r != kOk) return r;
  }
  int answer = kErrFormat;
  for (int i = 0; i < count; ++i) {
    mw_file_set_decipher_mode(file, DecipherMode::kA);
    CodecState* codec = codec_create(codecs[i].description);
    if (!codec) return kErrMemory;
    codec->file = file;
    codec->mode = mode;
    const int r = codecs[i].description->open(codec, mode, info);
    if (r == kOk) {
      *out = codec;
      return kOk;
    }
    codec_release(codec);
    if (r != kErrFormat && answer == kErrFormat) answer = r;
  }
  return answer;
}

int codec_read(CodecState* codec, void* dst, uint32_t size, uint32_t* bytes_read) {
  if (bytes_read) *bytes_read = 0;
  if (!codec || !codec->description || !codec->description->read) return kErrInvalidParam;
  return codec->description->read(codec, dst, size, bytes_read);
}

int codec_set_position(CodecState* codec, int32_t subsound, uint32_t position, uint32_t unit) {
  if (!codec || !codec->description || !codec->description->set_position) return kErrInvalidParam;
  return codec->description->set_position(codec, subsound, position, unit);
}

int codec_reset(CodecState* codec) {
  if (!codec) return kErrInvalidParam;
  if (codec->block_buffer && codec->block_size) std::memset(codec->block_buffer, 0, codec->block_size);
  if (codec->description && codec->description->reset) return codec->description->reset(codec);
  return kOk;
}

int codec_block_buffer_alloc(CodecState* codec, uint32_t size) {
  codec_block_buffer_free(codec);
  auto* raw = static_cast<uint8_t*>(mw_alloc_zeroed(size_t(size) + 16));
  if (!raw) return kErrMemory;
  codec->block_alloc = raw;
  codec->block_buffer = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(raw) + 15) & ~uintptr_t(15));
  codec->block_size = size;
  return kOk;
}

CodecDescription decoder_description(const char* name, CodecCloseFn close, CodecReadFn read,
                                     CodecSetPositionFn set_position, CodecResetFn reset, uint32_t sound_type,
                                     uint32_t object_size) {
  CodecDescription d{};
  d.name = name;
  d.version = 0x00010100;
  d.time_units = kTimeUnitPcm | kTimeUnitBytes;
  d.close = close;
  d.read = read;
  d.set_position = set_position;
  d.reset = reset;
  d.sound_type = sound_type;
  d.object_size = object_size;
  return d;
}

void decoder_format_keep(CodecState* decoder, WaveFormat* own) {
  if (decoder->wave_format && decoder->wave_format != own) *own = *decoder->wave_format;
  decoder->wave_format = own;
}

const CodecDescription* builtin_decoder_description(uint32_t format) {
  switch (format) {
    case kFormatAdpcm16: return adpcm16_decoder_description();
    case kFormatMpeg: return mpeg_decoder_description();
    case kFormatSetupKeyed: return setup_keyed_decoder_description();
    default: return nullptr;
  }
}

void codec_block_buffer_free(CodecState* codec) {
  if (!codec) return;
  mw_free(codec->block_alloc);
  codec->block_alloc = nullptr;
  codec->block_buffer = nullptr;
  codec->block_size = 0;
}

}  // namespace kiln::soundmw
