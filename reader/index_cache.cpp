// The process-wide cache of ask indexes, and the pack fingerprint that keys it.
//
// The fingerprint and every build run outside the lock, so a slow build never holds up a
// search that finds its index cached. Should anything fail while the lock is held, the
// cache turns itself off for good: every later call builds and returns a fresh index.
#include <cstring>
#include <deque>
#include <mutex>

#include "reader/internal/ask_index.h"

namespace ov {

namespace {

// [SECTION] SipHash-1-3

uint64_t rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
  uint64_t v0, v1, v2, v3;
  void round() {
    v0 += v1; v1 = rotl(v1, 13); v1 ^= v0; v0 = rotl(v0, 32);
    v2 += v3; v3 = rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = rotl(v1, 17); v1 ^= v2; v2 = rotl(v2, 32);
  }
  void compress(uint64_t m) {
    v3 ^= m;
    round();
    v0 ^= m;
  }
};

uint64_t load_le(const unsigned char* p, size_t n) {
  uint64_t m = 0;
  for (size_t i = 0; i < n; ++i) m |= static_cast<uint64_t>(p[i]) << (8 * i);
  return m;
}

// [SECTION] Fingerprint stream

void put_text(std::string& out, std::string_view s) {
  out.append(s);
  out.push_back(static_cast<char>(0xFF));
}

void put_count(std::string& out, uint64_t n) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
}

// [SECTION] Cache

struct CacheEntry {
  const Model* model;
  uint64_t fingerprint;
  std::shared_ptr<const AskIndex> index;
};

constexpr size_t MAX_CACHED_INDEXES = 64;

struct AskIndexCache {
  std::mutex mutex;
  bool failed = false;  // set when anything failed under the lock; the list is then left alone
  std::deque<CacheEntry> entries;
};

AskIndexCache& ask_index_cache() {
  static AskIndexCache* cache = new AskIndexCache();  // never destroyed: threads may outlive statics
  return *cache;
}

}  // namespace

uint64_t siphash13(std::string_view data, uint64_t k0, uint64_t k1) {
  SipState s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
             k1 ^ 0x7465646279746573ULL};
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const size_t n = data.size();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) s.compress(load_le(p + i, 8));
  s.compress(load_le(p + i, n - i) | (static_cast<uint64_t>(n & 0xFF) << 56));
  s.v2 ^= 0xFF;
  s.round();
  s.round();
  s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

uint64_t model_fingerprint(const Pack& pack) {
  std::string stream;
  put_text(stream, pack.model);
  put_text(stream, pack.version);
  put_count(stream, pack.forms.size());
  for (const Relation& r : pack.relations) put_text(stream, r.key);
  for (const Procedure& p : pack.procedures) {
    put_text(stream, p.key);
    put_text(stream, p.name);
    put_count(stream, p.templates.size());
    put_count(stream, p.inputs.size());
  }
  return siphash13(stream);
}

std::shared_ptr<const AskIndex> get_ask_index(const Model& model) {
  const uint64_t f = model_fingerprint(model.pack);
  AskIndexCache& cache = ask_index_cache();
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (!cache.failed) {
      for (const CacheEntry& e : cache.entries)
        if (e.model == &model && e.fingerprint == f) return e.index;
    }
  }
  auto index = std::make_shared<const AskIndex>(build_ask_index(model));
  std::lock_guard<std::mutex> lock(cache.mutex);
  if (cache.failed) return index;
  try {
    if (cache.entries.size() >= MAX_CACHED_INDEXES) cache.entries.pop_front();
    cache.entries.push_back(CacheEntry{&model, f, index});
  } catch (...) {
    cache.failed = true;
  }
  return index;
}

}  // namespace ov
