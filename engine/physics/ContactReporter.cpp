#include "engine/physics/ContactReporter.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Overlaps closer than this count as touching (metres). Solid pairs count from a
// little further: the solver already acts on contacts that are about to touch, so
// the step in which they meet is the one that sees them this close.
constexpr float kTouchDistance = 0.f;
constexpr float kSolidTouchDistance = 0.02f;

uint64_t pairKey(uint64_t a, uint64_t b) {
  return a < b ? (a << 32) | b : (b << 32) | a;
}

bool usable(const Component* c) {
  return c && c->liveEnabled() && !c->destroyed() && !c->gameObject().destroyPending();
}

// Calls `fn` on every live component of the collider's object and, when the
// collider belongs to a body on another object, on that object's too.
template <class Fn>
void forReceivers(Collider& c, Fn&& fn) {
  GameObject* objects[2] = {&c.gameObject(), nullptr};
  if (Rigidbody* body = c.internalOwner)
    if (&body->gameObject() != &c.gameObject()) objects[1] = &body->gameObject();
  for (GameObject* o : objects) {
    if (!o || o->destroyPending()) continue;
    Ref<GameObject> alive(o);
    for (size_t i = 0; i < o->components().size(); ++i) {
      if (!alive || alive->destroyPending()) break;
      Component* comp = o->components()[i].get();
      if (comp->liveEnabled() && !comp->destroyed()) fn(*comp);
    }
  }
}

}  // namespace

bool ContactReporter::wasTouching(uint64_t key) const {
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                             [](const TouchingPair& p, uint64_t k) { return p.key < k; });
  return it != touching_.end() && it->key == key;
}

void ContactReporter::leave(const Collider& c) {
  const uint64_t id = c.internalId();
  std::erase_if(touching_, [&](const TouchingPair& pair) {
    const bool mine = (pair.key >> 32) == id || (pair.key & 0xffffffffu) == id;
    if (!mine) return false;
    if (pair.trigger && pair.a && pair.b) {
      ContactEvent e{ContactEvent::TriggerExit, pair.a, pair.b, Vec3(0.f), {}};
      e.departed = &c;
      events_.push_back(std::move(e));
    }
    return true;
  });
}

void ContactReporter::forget(const Collider& c) {
  const uint64_t id = c.internalId();
  std::erase_if(touching_, [&](const TouchingPair& pair) {
    return (pair.key >> 32) == id || (pair.key & 0xffffffffu) == id;
  });
}

void ContactReporter::collect(btCollisionDispatcher& dispatcher) {
  now_.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    const bool trigger =
        !m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse();
    const float reach = trigger ? kTouchDistance : kSolidTouchDistance;
    int touch = -1;
    for (int p = 0; p < points; ++p)
      if (m->getContactPoint(p).getDistance() <= reach) {
        touch = p;
        break;
      }
    if (touch < 0) continue;
    const btManifoldPoint& first = m->getContactPoint(touch);
    Collider* a = PhysicsWorld::colliderOf(m->getBody0(), first.m_index0);
    Collider* b = PhysicsWorld::colliderOf(m->getBody1(), first.m_index1);
    if (!a || !b || a == b) continue;
    // Scenery touching scenery is nobody's news, and neither is a body touching a
    // trigger it carries.
    if (m->getBody0()->isStaticObject() && m->getBody1()->isStaticObject() &&
        !bodyInTrigger(*m->getBody0(), *m->getBody1()))
      continue;
    if (Rigidbody* own = PhysicsWorld::bodyOf(m->getBody0());
        own && own == PhysicsWorld::bodyOf(m->getBody1()))
      continue;
    now_.push_back(TouchingPair{pairKey(a->internalId(), b->internalId()), a, b, trigger, i});
  }
  // One entry a pair, the first the dispatcher listed.
  std::sort(now_.begin(), now_.end(), [](const TouchingPair& x, const TouchingPair& y) {
    return x.key != y.key ? x.key < y.key : x.manifold < y.manifold;
  });
  now_.erase(
      std::unique(now_.begin(), now_.end(),
                  [](const TouchingPair& x, const TouchingPair& y) { return x.key == y.key; }),
      now_.end());

  // Enters in the dispatcher's order.
  entered_.clear();
  for (size_t i = 0; i < now_.size(); ++i)
    if (!wasTouching(now_[i].key)) entered_.push_back(int(i));
  std::sort(entered_.begin(), entered_.end(),
            [&](int x, int y) { return now_[x].manifold < now_[y].manifold; });
  for (int index : entered_) {
    const TouchingPair& pair = now_[index];
    ContactEvent e{pair.trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter,
                   pair.a,
                   pair.b,
                   Vec3(0.f),
                   {}};
    if (!pair.trigger) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(pair.manifold);
      // The speeds they met with, before this step's contact stopped them.
      auto approach = [](const btCollisionObject* o) {
        return o->getUserIndex() == kBody
                   ? static_cast<BodyRecord*>(o->getUserPointer())->velocityBefore
                   : btVector3(0, 0, 0);
      };
      e.relativeVelocity = fromBt(approach(m->getBody0()) - approach(m->getBody1()));
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& cp = m->getContactPoint(p);
        if (cp.getDistance() > kSolidTouchDistance) continue;
        e.contacts.push_back(ContactPoint{fromBt(cp.getPositionWorldOnB()),
                                          fromBt(cp.m_normalWorldOnB), cp.getDistance()});
      }
    }
    events_.push_back(std::move(e));
  }

  // Exits in the order of the pairs' keys: both lists are sorted.
  auto current = now_.begin();
  for (const TouchingPair& pair : touching_) {
    while (current != now_.end() && current->key < pair.key) ++current;
    const bool still = current != now_.end() && current->key == pair.key;
    if (!still && pair.trigger && pair.a && pair.b)
      events_.push_back(ContactEvent{ContactEvent::TriggerExit, pair.a, pair.b, Vec3(0.f), {}});
  }
  touching_.swap(now_);
}

void ContactReporter::deliver() {
  // Events queued meanwhile (a collider switched off by a callback) wait for the next step.
  delivering_.swap(events_);
  for (const ContactEvent& e : delivering_) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? e.a.get() : e.b.get();
      if (!usable(self)) continue;
      Ref<Collider> other = side == 0 ? e.b : e.a;
      // One that left by being switched off still names itself, unless it is dying.
      const auto present = [&] {
        Collider* o = other.get();
        if (o && o == e.departed) return !o->destroyed() && !o->gameObject().destroyPending();
        return usable(o);
      };
      if (!present()) continue;
      if (e.kind == ContactEvent::CollisionEnter) {
        Collision collision;
        collision.collider = other.get();
        collision.gameObject = &other->gameObject();
        collision.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
        collision.contacts = e.contacts;
        if (side == 1)
          for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
        forReceivers(*self, [&](Component& c) {
          if (present()) c.onCollisionEnter(collision);
        });
      } else {
        const bool enter = e.kind == ContactEvent::TriggerEnter;
        forReceivers(*self, [&](Component& c) {
          if (!present()) return;
          Collider* o = other.get();
          if (enter)
            c.onTriggerEnter(*o);
          else
            c.onTriggerExit(*o);
        });
      }
    }
  }
  delivering_.clear();
}

}  // namespace engine
