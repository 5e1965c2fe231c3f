// Shader constants addressed by handle: per stage, the first register each
// handle occupies, and uploads of whole four-float registers.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace vantor {

// Handle to first register. Every upload asks its handle's entry, so the
// entries of the small handles are remembered where the map keeps them:
// a std::map's entries stay put until taken out, and whatever takes any
// out (or replaces the whole) forgets them all.
class ShaderConstantMap : public std::map<uint32_t, int32_t> {
  using Base = std::map<uint32_t, int32_t>;

 public:
  ShaderConstantMap() = default;
  ShaderConstantMap(const ShaderConstantMap& other) : Base(other) {}
  ShaderConstantMap(ShaderConstantMap&& other) : Base(std::move(other)) { other.forget(); }
  ShaderConstantMap& operator=(const ShaderConstantMap& other) {
    forget();
    Base::operator=(other);
    return *this;
  }
  ShaderConstantMap& operator=(ShaderConstantMap&& other) {
    forget();
    other.forget();
    Base::operator=(std::move(other));
    return *this;
  }
  template <class... A>
  auto erase(A&&... a) {
    forget();
    return Base::erase(std::forward<A>(a)...);
  }
  template <class... A>
  auto extract(A&&... a) {
    forget();
    return Base::extract(std::forward<A>(a)...);
  }
  // The source's entries move here: only the source loses any.
  void merge(ShaderConstantMap& source) {
    source.forget();
    Base::merge(static_cast<Base&>(source));
  }
  void clear() {
    forget();
    Base::clear();
  }
  void swap(ShaderConstantMap& other) {
    forget();
    other.forget();
    Base::swap(other);
  }

  // The handle's entry, made -1 when there is none.
  int32_t& entry(uint32_t handle) {
    if (handle >= kKept) return try_emplace(handle, -1).first->second;
    int32_t*& kept = kept_[handle];
    if (kept == nullptr) kept = &try_emplace(handle, -1).first->second;
    return *kept;
  }

 private:
  static constexpr uint32_t kKept = 32;
  void forget() {
    for (int32_t*& k : kept_) k = nullptr;
  }
  int32_t* kept_[kKept] = {};
};

ShaderConstantMap& vertex_constant_map();
ShaderConstantMap& pixel_constant_map();
extern int32_t next_pixel_register;
// Fixed first registers of the vertex handles.
int32_t vertex_register_table(uint32_t handle);

int32_t& constant_map_get(ShaderConstantMap& map, uint32_t handle);
void shader_constant_register(uint32_t stage, uint32_t handle, const char* name, uint32_t float_count);
void vertex_constant_register(uint32_t handle);
void pixel_constant_register(uint32_t handle, uint32_t float_count);
void shader_constants_upload(uint32_t stage, uint32_t handle, const float* data, uint32_t float_count);
void vertex_constants_upload(uint32_t handle, const float* data, uint32_t float_count);
void pixel_constants_upload(uint32_t handle, const float* data, uint32_t float_count);
// Forgets every registration (a fresh device).
void shader_constants_reset();

}  // namespace vantor
