#pragma once
// The answers of the last picking step, given again while the next step is the same one.
//
// Answers are given again and kept only inside a step (Open ... Close, the desktop's Step);
// outside one every answer is read anew. Inside a step, the pointer query and a
// WindowFromPoint at the point it returned decide: when the pointer is where it was, the
// server names the same child of the root there, and the window watch has counted no change
// since the step before, that step's answers are given again and the step costs the one
// pointer query. Any change counted, any event the program dispatches, and a window we move
// ourselves make what is kept unusable until a step has read it anew.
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

  void Open() { open_ = true; }
  void Close() {
    open_ = false;
    picking_ = false;
    sample_.reset();
  }
  bool IsOpen() const { return open_; }

  // The pointer query inside a step: where the pointer is, the root's child there, and the
  // stamp after the events that came before its reply were counted.
  void Sampled(Point p, XWindow child, Stamp stamp) {
    if (!open_) return;
    sample_ = Sample{p, child, stamp};
    picking_ = false;
  }

  // WindowFromPoint(p) begins inside a step: the answer of the step before when this step
  // is the same one; otherwise nothing, and the answers of this step are recorded afresh
  // when it asks at the pointer.
  std::optional<WindowId> Begin(Point p, Stamp now) {
    if (!open_) return std::nullopt;
    std::optional<Sample> s = sample_;
    sample_.reset();
    picking_ = false;
    if (!s || !(s->p == p) || !Same(s->stamp, now)) {
      Forget();
      return std::nullopt;
    }
    picking_ = true;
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
    if (!pending_ || !picking_ || !covered) {
      Forget();
      return;
    }
    record_ = *pending_;
    record_->answer = answer;
    pending_.reset();
  }

  // The remembered answer for this key, when the step may give one.
  const WindowId* FindParent(XWindow w, Stamp now) { return Find(parents_, w, now); }
  const std::optional<Rect>* FindRect(XWindow w, Stamp now) { return Find(rects_, w, now); }
  const std::string* FindCaption(XWindow w, std::size_t max, Stamp now) {
    return Find(captions_, std::pair{w, max}, now);
  }
  // An answer read: kept when `covered`, else whatever was kept for the key is dropped.
  void KeepParent(XWindow w, WindowId v, bool covered, Stamp now) {
    Keep(parents_, w, v, covered, now);
  }
  void KeepRect(XWindow w, const std::optional<Rect>& v, bool covered, Stamp now) {
    Keep(rects_, w, v, covered, now);
  }
  void KeepCaption(XWindow w, std::size_t max, const std::string& v, bool covered, Stamp now) {
    Keep(captions_, std::pair{w, max}, v, covered, now);
  }
  // An answer read along with another before it is asked for.
  void OfferParent(XWindow w, WindowId v, Stamp now) { Keep(parents_, w, v, true, now); }
  void OfferRect(XWindow w, const Rect& v, Stamp now) {
    Keep(rects_, w, std::optional<Rect>(v), true, now);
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

  static bool Same(const Stamp& a, const Stamp& b) {
    return a.changes == b.changes && a.dispatched == b.dispatched;
  }
  bool Usable(Stamp now) const {
    const std::optional<Record>& r = record_ ? record_ : pending_;
    return open_ && picking_ && r && Same(r->stamp, now);
  }
  template <typename Map, typename Key>
  auto Find(Map& map, const Key& key, Stamp now) -> const typename Map::mapped_type* {
    if (!Usable(now)) return nullptr;
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }
  template <typename Map, typename Key, typename T>
  void Keep(Map& map, const Key& key, const T& value, bool covered, Stamp now) {
    if (!Usable(now)) return;
    if (covered) {
      map.insert_or_assign(key, value);
    } else {
      map.erase(key);
    }
  }
  void Forget() {
    record_.reset();
    pending_.reset();
    parents_.clear();
    rects_.clear();
    captions_.clear();
  }

  bool open_ = false;     // inside a step
  bool picking_ = false;  // and WindowFromPoint began at the pointer
  std::optional<Sample> sample_;
  std::optional<Record> record_;   // a step whose answers may be given again
  std::optional<Record> pending_;  // the step being recorded
  std::unordered_map<XWindow, WindowId> parents_;
  std::unordered_map<XWindow, std::optional<Rect>> rects_;
  std::map<std::pair<XWindow, std::size_t>, std::string> captions_;
};

}  // namespace platform::x11
