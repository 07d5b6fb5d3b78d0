// One step of the menu parser that may wait for the next token. The reader hands the tokens over one by one, so the
// parser's nested steps wait where they stand until the next one comes: `co_await` a step to run it, and `co_await`
// the parser's next token inside one.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

template <class Result>
struct uiParseStepResult {
    std::optional<Result> result;

    void return_value(Result value) { result = std::move(value); }
    Result Take() { return std::move(*result); }
};

template <>
struct uiParseStepResult<void> {
    void return_void() {}
    void Take() {}
};

template <class Result = void>
class [[nodiscard]] uiParseStep {
public:
    struct promise_type : uiParseStepResult<Result> {
        std::coroutine_handle<> continuation = std::noop_coroutine();
        std::exception_ptr error;

        uiParseStep get_return_object() { return uiParseStep(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Goes on with the step that waited for this one, or back to whoever resumed the first.
        auto final_suspend() noexcept {
            struct Finished {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle self) noexcept { return self.promise().continuation; }
                void await_resume() noexcept {}
            };
            return Finished{};
        }
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    uiParseStep(uiParseStep&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    uiParseStep& operator=(uiParseStep&& other) noexcept {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~uiParseStep() {
        if (m_handle) m_handle.destroy();
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> waiting) noexcept {
        m_handle.promise().continuation = waiting;
        return m_handle;
    }
    Result await_resume() {
        if (m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
        return m_handle.promise().Take();
    }

    // For the outermost step, which nobody awaits.
    void Resume() const {
        if (m_handle && !m_handle.done()) m_handle.resume();
    }
    bool Done() const { return !m_handle || m_handle.done(); }
    void RethrowError() const {
        if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
    }

private:
    explicit uiParseStep(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};
