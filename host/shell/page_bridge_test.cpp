/*
 * Tests PageBridge against a fake UI thread that queues dispatched tasks until the test's thread
 * pumps them. One test shows that in-call commands, and requests refused while parsing or
 * preparing, answer synchronously; the other shows that a pool command runs on a worker and
 * answers only when pumped, on the test's thread.
 */
#include "shell/page_bridge.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace keldra_gymora {
namespace {

// Stands in for the window's event loop: tasks handed to the UI thread wait here until pumped
// by the test's own thread.
class FakeUiThread {
 public:
  // Callable from any thread: it queues the task under the lock and wakes a waiting pump.
  PageBridge::ToUiThread dispatcher() {
    return [this](std::function<void()> task) {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      posted_.notify_all();
    };
  }
  // Runs the next dispatched task, waiting for it at most a few seconds.
  bool pump_one() {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      // Returns false after five seconds with nothing queued, so a missing answer fails the test
      // instead of hanging it.
      if (!posted_.wait_for(lock, std::chrono::seconds(5), [this] { return !tasks_.empty(); })) return false;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Run outside the lock, so that a task may dispatch further tasks without deadlocking.
    task();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
};

// Records each answer and the thread it arrived on, in order.
struct Answers {
  std::vector<std::string> texts;
  std::vector<std::thread::id> threads;
  PageBridge::Reply reply() {
    return [this](std::string answer) {
      texts.push_back(std::move(answer));
      threads.push_back(std::this_thread::get_id());
    };
  }
};

class PageBridgeTest : public ::testing::Test {
 protected:
  PageBridgeTest() {
    // An in-call command echoing its "texte" argument.
    table_.add("direct", {"texte"}, [](const std::string& texte) { return Outcome::text(texte); });
    // A pool command that records its thread and fails, so the test can tell where the body ran.
    table_.add("longue", {}, [this] {
      body_thread_ = std::this_thread::get_id();
      return Outcome::failure("Téléchargement impossible");
    }, Execution::task_pool);
  }

  CommandTable table_;
  FakeUiThread ui_;
  std::thread::id body_thread_;
};

TEST_F(PageBridgeTest, InCallCommandsAnswerBeforeHandleReturns) {
  PageBridge bridge(table_, ui_.dispatcher());
  Answers answers;
  // The three requests cover a result, a missing argument refused when preparing, and text that is
  // not JSON; all three must already be answered, in order, when the last handle returns.
  bridge.handle(R"({"cmd":"direct","args":{"texte":"bonjour"}})", answers.reply());
  bridge.handle(R"({"cmd":"direct","args":{}})", answers.reply());
  bridge.handle("{", answers.reply());
  EXPECT_EQ(answers.texts, (std::vector<std::string>{
                               R"({"ok":"bonjour"})",
                               R"({"erreur":"direct : argument « texte » manquant ou invalide"})",
                               R"({"erreur":"Requête illisible : JSON invalide"})",
                           }));
}

TEST_F(PageBridgeTest, PoolCommandsRunOffTheUiThreadAndAnswerOnIt) {
  PageBridge bridge(table_, ui_.dispatcher());
  Answers answers;
  bridge.handle(R"({"cmd":"longue"})", answers.reply());
  // Nothing can have arrived yet: even once the worker has finished, the reply waits in the fake
  // queue until pumped.
  EXPECT_TRUE(answers.texts.empty());
  ASSERT_TRUE(ui_.pump_one());
  ASSERT_EQ(answers.texts, std::vector<std::string>{R"({"erreur":"Téléchargement impossible"})"});
  // The body ran on a pool worker, while the reply came on the pumping thread.
  EXPECT_NE(body_thread_, std::this_thread::get_id());
  EXPECT_EQ(answers.threads.front(), std::this_thread::get_id());
}

}  // namespace
}  // namespace keldra_gymora
