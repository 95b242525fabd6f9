#pragma once
// The order in which a step's contacts and joints are solved. Bullet hands its solver the contact manifolds in the
// order its broadphase happened to find their pairs, and the joints in an order its island sort shuffles; both
// shift with everything the world holds or ever held (any object added, moved or removed anywhere reshapes the
// broadphase's trees and pair lists). A sequential solver's result depends on that order, so a pile of crates
// would fall differently beside an unrelated body. Solved in this order of their own, by the ids of what takes
// part, a step's outcome depends only on the bodies in it: the same in every run and build, whatever else comes
// and goes. The order is total over everything that yields a constraint, so no sort leaves a tie to chance.
#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// Manifolds by the ids of their two objects (lesser first), then by the parts the first contact point names;
// only manifolds without points, which add nothing to the solve, may compare equal.
bool ManifoldBefore(const btPersistentManifold* a, const btPersistentManifold* b);
// Joints by the id of the joint component; each constraint's user pointer is its JointRec.
bool JointBefore(const btTypedConstraint* a, const btTypedConstraint* b);

// Bullet's sequential impulse solver, handed each group's manifolds and joints in the order above.
class OrderedSolver final : public btSequentialImpulseConstraintSolver {
 public:
  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;
};

}  // namespace engine::physics_detail
