/*
 * Hands tasks from any thread to the one that drains them, sharing a list guarded by a mutex.
 */
#include "framework/core/MainThreadQueue.h"

#include <utility>

MainThreadQueue& MainThreadQueue::shared() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(Task task) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

int MainThreadQueue::drain() {
    std::deque<Task> due;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the whole list lets tasks run unlocked; a task that posts would otherwise lock
        // the mutex its own thread holds.
        due.swap(m_tasks);
    }
    for (Task& task : due) task();
    return int(due.size());
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.clear();
}
