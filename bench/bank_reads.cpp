// Reading a bank's sub-sound through in the small reads a streaming voice
// makes: a packed-header bank of 16-bit stereo PCM, named records with loop
// chunks, one second of sound read in blocks of the argument's bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/file.h"
#include "sound/formats/packed_bank.h"
#include "tools/packed_bank_writer.h"

namespace {

namespace mw = kiln::soundmw;
using namespace vantor;

std::vector<uint8_t> packed_bank() {
  tools::PackedBankWriter w;
  w.data_format = mw::kFormatPcm16;
  for (int i = 0; i < 8; ++i) {
    tools::PackedRecord r;
    r.name = "voice_" + std::to_string(i);
    r.frequency_index = 9;
    r.channel_code = 1;
    r.length_samples = 44100;
    // Four bytes per sample, two channels of 16 bits, so each record holds 44100 * 4 = 176400
    // bytes.
    r.data.assign(size_t(r.length_samples) * 4, uint8_t(i));
    r.chunks.push_back(tools::PackedChunk{3, {0, 0, 0, 0, 0x44, 0xAC, 0, 0}});
    w.records.push_back(r);
  }
  return w.write();
}

void BM_PackedBankReadThrough(benchmark::State& state) {
  const std::vector<uint8_t> image = packed_bank();
  mw::MwFile* file = nullptr;
  if (mw::mw_file_open_memory(image.data(), uint32_t(image.size()), &file) != mw::kOk) {
    state.SkipWithError("no memory file");
    return;
  }
  const mw::CodecDescription* d = packed_bank_description();
  mw::CodecState* codec = mw::codec_create(d);
  // The codec reads through this file, so it must be set before open.
  codec->file = file;
  if (d->open(codec, 0, nullptr) != mw::kOk) {
    state.SkipWithError("the bank did not open");
    return;
  }
  const uint32_t block = uint32_t(state.range(0));
  std::vector<uint8_t> buffer(block);
  uint64_t bytes = 0;
  for (auto _ : state) {
    // Rewinds before each pass; otherwise later iterations would start where the last one stopped
    // and find nothing left to measure.
    d->set_position(codec, 5, 0, mw::kTimeUnitPcm);
    for (;;) {
      uint32_t got = 0;
      // A short read still counts and the loop goes on; only an empty read or a result other than
      // kOk ends the pass.
      if (d->read(codec, buffer.data(), block, &got) != mw::kOk || got == 0) break;
      bytes += got;
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(int64_t(bytes));
  // The codec still points at the file, so it goes first.
  mw::codec_release(codec);
  mw::mw_file_close(file);
}
// With full blocks, one pass over 176400 bytes takes 690 reads of 256 bytes, the last holding 16,
// or 44 reads of 4096, so the pair shows the cost per call against the cost per byte.
BENCHMARK(BM_PackedBankReadThrough)->Arg(256)->Arg(4096);

}  // namespace
