#include "engine/physics/ContactReporter.h"

#include <btBulletDynamicsCommon.h>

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

void ContactReporter::leave(const Collider& c) {
  const uint64_t id = c.internalId();
  for (auto it = touching_.begin(); it != touching_.end();) {
    const bool mine = (it->first >> 32) == id || (it->first & 0xffffffffu) == id;
    if (!mine) {
      ++it;
      continue;
    }
    const TouchingPair& pair = it->second;
    if (pair.trigger && pair.a && pair.b) {
      ContactEvent e{ContactEvent::TriggerExit, pair.a, pair.b, Vec3(0.f), {}};
      e.departed = &c;
      events_.push_back(std::move(e));
    }
    it = touching_.erase(it);
  }
}

void ContactReporter::forget(const Collider& c) {
  const uint64_t id = c.internalId();
  std::erase_if(touching_, [&](const auto& kv) {
    return (kv.first >> 32) == id || (kv.first & 0xffffffffu) == id;
  });
}

void ContactReporter::collect(btCollisionDispatcher& dispatcher) {
  std::vector<ContactEvent>& events = events_;
  std::map<uint64_t, TouchingPair> now;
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
    const uint64_t key = pairKey(a->internalId(), b->internalId());
    if (now.count(key)) continue;
    now[key] = TouchingPair{a, b, trigger};
    if (touching_.count(key)) continue;
    ContactEvent e{
        trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter, a, b, Vec3(0.f), {}};
    if (!trigger) {
      // The speeds they met with, before this step's contact stopped them.
      auto approach = [](const btCollisionObject* o) {
        return o->getUserIndex() == kBody
                   ? static_cast<BodyRecord*>(o->getUserPointer())->velocityBefore
                   : btVector3(0, 0, 0);
      };
      e.relativeVelocity = fromBt(approach(m->getBody0()) - approach(m->getBody1()));
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& cp = m->getContactPoint(p);
        if (cp.getDistance() > reach) continue;
        e.contacts.push_back(ContactPoint{fromBt(cp.getPositionWorldOnB()),
                                          fromBt(cp.m_normalWorldOnB), cp.getDistance()});
      }
    }
    events.push_back(std::move(e));
  }
  for (auto& [key, pair] : touching_)
    if (!now.count(key) && pair.trigger && pair.a && pair.b)
      events.push_back(ContactEvent{ContactEvent::TriggerExit, pair.a, pair.b, Vec3(0.f), {}});
  touching_ = std::move(now);
}

void ContactReporter::deliver() {
  std::vector<ContactEvent> events;
  events.swap(events_);
  for (const ContactEvent& e : events) {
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
}

}  // namespace engine
