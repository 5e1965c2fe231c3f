#include "generated/default/function_table.h"

#include <atomic>

#include "generated/default/vantor_pch.h"

namespace vantor::guest {

// Native entry points the runtime starts, then the import slots of the
// exports implemented so far. The original image's translated functions are
// not part of this build: the title's code is native.
const kiln::FunctionTableEntry function_table[] = {
    {kTitleStartupAddress, &__imp__sub_82160000},
    {kSwapRecordsByFormatAddress, &__imp__sub_8233A1D8},
    {kImportKeBugCheck, &__imp__KeBugCheck},
    {kImportKeQueryPerformanceFrequency, &__imp__KeQueryPerformanceFrequency},
    {kImportKeTlsAlloc, &__imp__KeTlsAlloc},
    {kImportKeTlsFree, &__imp__KeTlsFree},
    {kImportKeTlsGetValue, &__imp__KeTlsGetValue},
    {kImportKeTlsSetValue, &__imp__KeTlsSetValue},
    {0, nullptr},
};
const std::size_t function_table_size = sizeof(function_table) / sizeof(function_table[0]) - 1;

const kiln::PPCImageInfo& image_info() {
  static const kiln::PPCImageInfo info = [] {
    kiln::PPCImageInfo i{};
    i.code_base = kCodeBase;
    i.code_size = kCodeSize;
    i.image_base = kImageBase;
    i.image_size = kImageSize;
    i.function_table = function_table;
    i.kilncrt_heap = kKilncrtHeap;
    i.setup_callback = nullptr;
    i.flags = kImageFlags;
    return i;
  }();
  return info;
}

namespace {
std::atomic<TitleMain> g_title_main{nullptr};
}

void SetTitleMain(TitleMain main) { g_title_main.store(main); }
TitleMain GetTitleMain() { return g_title_main.load(); }

}  // namespace vantor::guest
