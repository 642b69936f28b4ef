// The one way into the game from another thread: the shell's callbacks (ads, login) may arrive
// on any thread at any time, so they are queued here and run when the main loop drains the
// queue, once per loop iteration. Game logic never runs off the main thread.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    static MainThreadQueue& shared();

    // Any thread: the task runs at the main thread's next drain, after those posted before it.
    void post(Task task);
    // Main thread: runs the tasks posted before this call, in order, outside the lock (a task
    // may post again; that one waits for the next drain). Returns how many ran.
    int drain();
    // Drops what is waiting (between tests, or when the game resets).
    void clear();

private:
    std::mutex m_mutex;
    std::deque<Task> m_tasks;
};
