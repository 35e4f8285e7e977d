#pragma once
// The answers of the last picking step, given again while the next step is the same one.
//
// A step begins with CursorPos and a WindowFromPoint at the point it returned. It replays the
// answers of the step before when the pointer is where it was, the server names the same
// child of the root there, and the window watch has counted no change since: the step then
// costs the one pointer query. Inside a step each answer is given at most once (a second ask
// reads the server again), and a step ends with any event the program dispatches, the next
// CursorPos, or a window we move ourselves; answers asked outside a step are always read anew.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/types.h"
#include "platform/x11/x11_ids.h"

namespace platform::x11 {

class StepMemo {
 public:
  // What the watch had counted at a moment: changes, and events dispatched.
  struct Stamp {
    std::uint64_t changes = 0;
    std::uint64_t dispatched = 0;
  };

  // The pointer query: where the pointer is, the root's child there, and the stamp after the
  // events that came before its reply were counted.
  void Sampled(Point p, XWindow child, Stamp stamp) {
    sample_ = Sample{p, child, stamp};
    open_ = false;
  }

  // WindowFromPoint(p) begins: the answer of the step before when this step is the same one;
  // otherwise nothing, and the answers of this step are recorded afresh when it is a step.
  std::optional<WindowId> Begin(Point p, Stamp now) {
    std::optional<Sample> s = sample_;
    sample_.reset();
    open_ = false;
    if (!s || !(s->p == p) || !Same(s->stamp, now)) {
      Forget();
      return std::nullopt;
    }
    ++step_;
    open_ = true;
    if (record_ && record_->p == p && record_->child == s->child &&
        record_->stamp.changes == s->stamp.changes) {
      record_->stamp = now;
      return record_->answer;
    }
    Forget();
    pending_ = Record{p, s->child, now, kNoWindow};
    return std::nullopt;
  }
  // The answer WindowFromPoint read from the server; `covered` when every window it read is
  // watched.
  void Answered(WindowId answer, bool covered) {
    if (!pending_ || !open_ || !covered) {
      Forget();
      return;
    }
    record_ = *pending_;
    record_->answer = answer;
    pending_.reset();
  }
  void End() { open_ = false; }

  // The remembered answer for this key, when the step is still open and has not had it yet.
  const WindowId* FindParent(XWindow w, Stamp now) { return Take(parents_, w, now); }
  const std::optional<Rect>* FindRect(XWindow w, Stamp now) { return Take(rects_, w, now); }
  const std::string* FindCaption(XWindow w, std::size_t max, Stamp now) {
    return Take(captions_, std::pair{w, max}, now);
  }
  void KeepParent(XWindow w, WindowId v, bool covered, Stamp now) {
    Keep(parents_, w, v, covered, now);
  }
  void KeepRect(XWindow w, const std::optional<Rect>& v, bool covered, Stamp now) {
    Keep(rects_, w, v, covered, now);
  }
  void KeepCaption(XWindow w, std::size_t max, const std::string& v, bool covered, Stamp now) {
    Keep(captions_, std::pair{w, max}, v, covered, now);
  }
  // An answer read along with another before it is asked for: it may be given in this step
  // already.
  void OfferParent(XWindow w, WindowId v, Stamp now) { Offer(parents_, w, v, now); }
  void OfferRect(XWindow w, const Rect& v, Stamp now) {
    Offer(rects_, w, std::optional<Rect>(v), now);
  }

 private:
  struct Sample {
    Point p;
    XWindow child;
    Stamp stamp;
  };
  struct Record {
    Point p;
    XWindow child;
    Stamp stamp;  // of the step that last gave these answers
    WindowId answer;
  };
  template <typename T>
  struct Entry {
    T value;
    std::uint64_t step;  // the last step that gave it
  };

  static bool Same(const Stamp& a, const Stamp& b) {
    return a.changes == b.changes && a.dispatched == b.dispatched;
  }
  bool Usable(Stamp now) const {
    const std::optional<Record>& r = record_ ? record_ : pending_;
    return open_ && r && Same(r->stamp, now);
  }
  template <typename Map, typename Key>
  auto Take(Map& map, const Key& key, Stamp now) -> decltype(&map.begin()->second.value) {
    if (!Usable(now)) return nullptr;
    auto it = map.find(key);
    if (it == map.end() || it->second.step == step_) return nullptr;
    it->second.step = step_;
    return &it->second.value;
  }
  template <typename Map, typename Key, typename T>
  void Keep(Map& map, const Key& key, const T& value, bool covered, Stamp now) {
    if (!Usable(now)) return;
    if (covered) {
      map.insert_or_assign(key, typename Map::mapped_type{value, step_});
    } else {
      map.erase(key);
    }
  }
  template <typename Map, typename Key, typename T>
  void Offer(Map& map, const Key& key, const T& value, Stamp now) {
    if (Usable(now)) map.insert_or_assign(key, typename Map::mapped_type{value, step_ - 1});
  }
  void Forget() {
    record_.reset();
    pending_.reset();
    parents_.clear();
    rects_.clear();
    captions_.clear();
  }

  std::optional<Sample> sample_;
  std::optional<Record> record_;   // a step whose answers may be given again
  std::optional<Record> pending_;  // the step being recorded
  bool open_ = false;
  std::uint64_t step_ = 0;
  std::unordered_map<XWindow, Entry<WindowId>> parents_;
  std::unordered_map<XWindow, Entry<std::optional<Rect>>> rects_;
  std::map<std::pair<XWindow, std::size_t>, Entry<std::string>> captions_;
};

}  // namespace platform::x11
