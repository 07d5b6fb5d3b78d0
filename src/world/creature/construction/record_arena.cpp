// Where creature records live. A record is large and a crowd's update reads a little of every one of them, so with
// ordinary pages each creature costs several address translations a tick, and a few hundred creatures overflow what
// the processor keeps of them. The records are therefore cut from blocks that the system is asked to back with huge
// pages; where it declines, they are ordinary memory all the same. A freed record waits for the next creature, and the
// blocks stay for the life of the program.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "world/creature/sprite.h"

namespace {

constexpr size_t HUGE_PAGE_SIZE = size_t{2} << 20;
constexpr size_t RECORD_ALIGNMENT = 64;
constexpr size_t RECORD_SIZE = (sizeof(CGameSprite) + RECORD_ALIGNMENT - 1) / RECORD_ALIGNMENT * RECORD_ALIGNMENT;

// The sanitizers follow each allocation by itself: in a block, a record's use after freeing would go unseen, and the
// leak checker would not look inside records for what they own.
// GCC names the address sanitizer by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define ADDRESSES_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDRESSES_SANITIZED 1
#endif
#endif
#if defined(ADDRESSES_SANITIZED)
constexpr bool USE_BLOCKS = false;
#else
constexpr bool USE_BLOCKS = true;
#endif

class RecordArena {
public:
    void* Take() {
        const std::scoped_lock lock(m_mutex);
        if (!m_free.empty()) {
            void* record = m_free.back();
            m_free.pop_back();
            return record;
        }
        if (m_left < RECORD_SIZE && !NewBlock()) throw std::bad_alloc();
        void* record = m_next;
        m_next += RECORD_SIZE;
        m_left -= RECORD_SIZE;
        return record;
    }

    void Give(void* record) {
        const std::scoped_lock lock(m_mutex);
        m_free.push_back(record);
    }

private:
    // A block on a huge-page boundary: the mapping is made one page too large and trimmed at both ends.
    bool NewBlock() {
        const size_t mapped = 2 * HUGE_PAGE_SIZE;
        void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED) return false;
        auto* start = static_cast<std::byte*>(area);
        const auto address = reinterpret_cast<uintptr_t>(area);
        const size_t lead = (HUGE_PAGE_SIZE - address % HUGE_PAGE_SIZE) % HUGE_PAGE_SIZE;
        if (lead > 0) munmap(start, lead);
        if (const size_t trail = mapped - lead - HUGE_PAGE_SIZE; trail > 0)
            munmap(start + lead + HUGE_PAGE_SIZE, trail);
        m_next = start + lead;
        m_left = HUGE_PAGE_SIZE;
        madvise(m_next, HUGE_PAGE_SIZE, MADV_HUGEPAGE);  // a hint: refused, the block keeps ordinary pages
        return true;
    }

    std::mutex m_mutex;
    std::vector<void*> m_free;
    std::byte* m_next = nullptr;
    size_t m_left = 0;
};

RecordArena& Arena() {
    static RecordArena* arena = new RecordArena;  // never destroyed: records may outlive static destruction
    return *arena;
}

}  // namespace

void* CGameSprite::operator new(size_t size) {
    if (!USE_BLOCKS || size != sizeof(CGameSprite)) return ::operator new(size);
    return Arena().Take();
}

void CGameSprite::operator delete(void* record, size_t size) {
    if (!record) return;
    if (!USE_BLOCKS || size != sizeof(CGameSprite)) return ::operator delete(record);
    Arena().Give(record);
}
