// The world step's time-of-impact phase: the library's search for the
// earliest impact, its sub-step and the broad-phase updates after it. Alone
// the search walks the whole contact list for every impact, as the library
// does; with workers it keeps the contacts that can still have an impact in
// an array and works out their first times of impact in parallel. Both find
// the same impacts in the same order.
#include <algorithm>
#include <new>
#include <typeinfo>
#include <vector>

#include "box2d/b2_body.h"
#include "box2d/b2_contact.h"
#include "box2d/b2_fixture.h"
#include "box2d/b2_time_of_impact.h"
#include "box2d/b2_world.h"

#include "b2_island.h"
#include "b2_step_scratch.h"

namespace
{

// Pieces much smaller than this cost more to hand out than to do.
constexpr int32 kContactGrain = 256;

// A slot's time of impact: below 1 an impact within the step, 1 none; these
// two mark a slot without one yet (disabled, or both bodies at rest) and a
// slot out of the search for the rest of the phase.
constexpr float kUnsettled = 2.0f;
constexpr float kDropped = 3.0f;
constexpr int32 kBlockShift = 6;  // 64 slots a block
// Blocks whose lowest times are worked out together (a block is quick).
constexpr int32 kBlockGrain = 32;

} // namespace

float b2World::ImpactAlpha(b2Contact* c, b2Body* bA, b2Body* bB)
{
	// Both sweeps on the same interval (at the start of the phase they all
	// are, which is what lets the first search run in parallel).
	float alpha0 = bA->m_sweep.alpha0;
	if (bA->m_sweep.alpha0 < bB->m_sweep.alpha0)
	{
		alpha0 = bB->m_sweep.alpha0;
		bA->m_sweep.Advance(alpha0);
	}
	else if (bB->m_sweep.alpha0 < bA->m_sweep.alpha0)
	{
		alpha0 = bA->m_sweep.alpha0;
		bB->m_sweep.Advance(alpha0);
	}
	b2Assert(alpha0 < 1.0f);

	b2TOIInput input;
	input.proxyA.Set(c->m_fixtureA->GetShape(), c->GetChildIndexA());
	input.proxyB.Set(c->m_fixtureB->GetShape(), c->GetChildIndexB());
	input.sweepA = bA->m_sweep;
	input.sweepB = bB->m_sweep;
	input.tMax = 1.0f;

	b2TOIOutput output;
	b2TimeOfImpact(&output, &input);

	// The fraction of what was left of the step.
	const float beta = output.t;
	if (output.state == b2TOIOutput::e_touching)
	{
		return b2Min(alpha0 + (1.0f - alpha0) * beta, 1.0f);
	}
	return 1.0f;
}

inline int32 b2World::ComputeTimeOfImpact(b2Contact* c, float* alpha)
{
	const b2Fixture* fA = c->m_fixtureA;
	const b2Fixture* fB = c->m_fixtureB;
	if (fA->m_isSensor || fB->m_isSensor)
	{
		return kImpactNever;
	}

	b2Body* bA = fA->m_body;
	b2Body* bB = fB->m_body;
	const b2BodyType typeA = bA->m_type;
	const b2BodyType typeB = bB->m_type;

	const bool activeA = bA->IsAwake() && typeA != b2_staticBody;
	const bool activeB = bB->IsAwake() && typeB != b2_staticBody;
	if (activeA == false && activeB == false)
	{
		// Until one of them wakes.
		return kImpactNotNow;
	}

	// Only bullets, or bodies against static and kinematic ones (neither
	// changes within a step).
	const bool collideA = bA->IsBullet() || typeA != b2_dynamicBody;
	const bool collideB = bB->IsBullet() || typeB != b2_dynamicBody;
	if (collideA == false && collideB == false)
	{
		return kImpactNever;
	}

	*alpha = ImpactAlpha(c, bA, bB);
	c->m_toi = *alpha;
	c->m_flags |= b2Contact::e_toiFlag;
	return kImpactComputed;
}

void b2World::SolveTOI(const b2TimeStep& step)
{
	// Runs on the stepping thread alone, so its island needs no static-body
	// list: the bodies' own island indices are right.
	void* memory = m_tempAllocator.Allocate(sizeof(b2Island));
	b2Island* island = new (memory) b2Island(2 * b2_maxTOIContacts, b2_maxTOIContacts, 0, &m_tempAllocator,
											 m_contactManager.m_contactListener);

	// With workers, the search keeps the contacts that can have an impact
	// in an array and works out the first times of impact in parallel;
	// alone, it walks the contact list as the library does. Both find the
	// same impacts in the same order (the bit-identity tests hold them to
	// it).
	const bool tracked = m_workerCount >= 2;
	// With the library's own listener nothing but this phase changes a
	// contact, and the search looks again only at what the last impact
	// changed.
	b2ContactListener* listener = m_contactManager.m_contactListener;
	const bool quietListener = listener == nullptr || typeid(*listener) == typeid(b2ContactListener);
	const bool slotted = tracked && quietListener && m_stepComplete;
	if (m_stepComplete)
	{
		// With workers, the synchronisation just before this phase reset the
		// bodies in its pass over them.
		if (m_stepScratch->bodiesListed == false)
		{
			for (b2Body* b = m_bodyList; b; b = b->m_next)
			{
				b->m_flags &= ~b2Body::e_islandFlag;
				b->m_sweep.alpha0 = 0.0f;
			}
		}
		// Tracked, the contacts are reset where their times of impact are
		// first worked out.
		if (tracked == false)
		{
			for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next)
			{
				c->m_flags &= ~(b2Contact::e_toiFlag | b2Contact::e_islandFlag);
				c->m_toiCount = 0;
				c->m_toi = 1.0f;
			}
		}
	}

	// At the phase's start, the tracked search finds the earliest impact
	// while it works out the times of impact.
	b2Contact* firstContact = nullptr;
	float firstAlpha = 1.0f;
	bool firstFound = false;
	if (tracked)
	{
		m_stepScratch->impactSlotted = slotted;
		GatherImpactContacts(m_stepComplete, &firstContact, &firstAlpha);
		firstFound = m_stepComplete;
	}
	b2Contact* knownHead = m_contactManager.m_contactList;

	for (;;)
	{
		// The earliest time of impact.
		b2Contact* minContact = nullptr;
		float minAlpha = 1.0f;
		if (firstFound)
		{
			minContact = firstContact;
			minAlpha = firstAlpha;
			firstFound = false;
		}
		else if (slotted)
		{
			FindEarliestImpactInSlots(&minContact, &minAlpha);
		}
		else if (tracked)
		{
			FindEarliestImpact(&minContact, &minAlpha);
		}
		else
		{
			for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next)
			{
				if (c->IsEnabled() == false)
				{
					continue;
				}
				// No contact takes part in more than the library's sub-steps.
				if (c->m_toiCount > b2_maxSubSteps)
				{
					continue;
				}

				float alpha = 1.0f;
				if (c->m_flags & b2Contact::e_toiFlag)
				{
					alpha = c->m_toi;
				}
				else if (ComputeTimeOfImpact(c, &alpha) != kImpactComputed)
				{
					continue;
				}

				if (alpha < minAlpha)
				{
					minContact = c;
					minAlpha = alpha;
				}
			}
		}

		if (minContact == nullptr || 1.0f - 10.0f * b2_epsilon < minAlpha)
		{
			m_stepComplete = true;
			break;
		}

		// The two bodies to the time of impact.
		b2Fixture* fA = minContact->GetFixtureA();
		b2Fixture* fB = minContact->GetFixtureB();
		b2Body* bA = fA->GetBody();
		b2Body* bB = fB->GetBody();

		const b2Sweep backup1 = bA->m_sweep;
		const b2Sweep backup2 = bB->m_sweep;
		bA->Advance(minAlpha);
		bB->Advance(minAlpha);

		minContact->Update(m_contactManager.m_contactListener);
		minContact->m_flags &= ~b2Contact::e_toiFlag;
		++minContact->m_toiCount;
		if (slotted)
		{
			MarkImpactChanged(minContact);
		}

		if (minContact->IsEnabled() == false || minContact->IsTouching() == false)
		{
			// Not solid after all: back to where they were.
			minContact->SetEnabled(false);
			bA->m_sweep = backup1;
			bB->m_sweep = backup2;
			bA->SynchronizeTransform();
			bB->SynchronizeTransform();
			continue;
		}

		bA->SetAwake(true);
		bB->SetAwake(true);

		island->Clear();
		island->Add(bA);
		island->Add(bB);
		island->Add(minContact);
		bA->m_flags |= b2Body::e_islandFlag;
		bB->m_flags |= b2Body::e_islandFlag;
		minContact->m_flags |= b2Contact::e_islandFlag;

		// Their contacts with static, kinematic and bullet bodies.
		b2Body* pair[2] = {bA, bB};
		for (b2Body* body : pair)
		{
			if (body->m_type != b2_dynamicBody)
			{
				continue;
			}
			for (b2ContactEdge* ce = body->m_contactList; ce; ce = ce->next)
			{
				if (island->m_bodyCount == island->m_bodyCapacity ||
					island->m_contactCount == island->m_contactCapacity)
				{
					break;
				}

				b2Contact* contact = ce->contact;
				if (contact->m_flags & b2Contact::e_islandFlag)
				{
					continue;
				}

				b2Body* other = ce->other;
				if (other->m_type == b2_dynamicBody && body->IsBullet() == false && other->IsBullet() == false)
				{
					continue;
				}
				if (contact->m_fixtureA->m_isSensor || contact->m_fixtureB->m_isSensor)
				{
					continue;
				}

				// Tentatively to the time of impact.
				const b2Sweep backup = other->m_sweep;
				if ((other->m_flags & b2Body::e_islandFlag) == 0)
				{
					other->Advance(minAlpha);
				}

				contact->Update(m_contactManager.m_contactListener);

				if (contact->IsEnabled() == false || contact->IsTouching() == false)
				{
					other->m_sweep = backup;
					other->SynchronizeTransform();
					continue;
				}

				contact->m_flags |= b2Contact::e_islandFlag;
				island->Add(contact);

				if (other->m_flags & b2Body::e_islandFlag)
				{
					continue;
				}
				other->m_flags |= b2Body::e_islandFlag;
				if (other->m_type != b2_staticBody)
				{
					other->SetAwake(true);
				}
				island->Add(other);
			}
		}

		b2TimeStep subStep;
		subStep.dt = (1.0f - minAlpha) * step.dt;
		subStep.inv_dt = 1.0f / subStep.dt;
		subStep.dtRatio = 1.0f;
		subStep.positionIterations = 20;
		subStep.velocityIterations = step.velocityIterations;
		subStep.warmStarting = false;
		island->SolveTOI(subStep, bA->m_islandIndex, bB->m_islandIndex);

		// Island flags off, broad phase up to date, and every time of
		// impact of a moved body worked out again.
		for (int32 i = 0; i < island->m_bodyCount; ++i)
		{
			b2Body* body = island->m_bodies[i];
			body->m_flags &= ~b2Body::e_islandFlag;
			if (body->m_type != b2_dynamicBody)
			{
				continue;
			}
			body->SynchronizeFixtures();
			for (b2ContactEdge* ce = body->m_contactList; ce; ce = ce->next)
			{
				ce->contact->m_flags &= ~(b2Contact::e_toiFlag | b2Contact::e_islandFlag);
				if (slotted)
				{
					MarkImpactChanged(ce->contact);
				}
			}
		}

		// New contacts from the moves.
		m_contactManager.FindNewContacts();
		if (tracked)
		{
			AddNewImpactContacts(knownHead);
			knownHead = m_contactManager.m_contactList;
		}

		if (m_subStepping)
		{
			m_stepComplete = false;
			break;
		}
	}

	island->~b2Island();
	m_tempAllocator.Reset();
}

void b2World::GatherImpactContacts(bool phaseStart, b2Contact** minContact, float* minAlpha)
{
	b2StepScratch& scratch = *m_stepScratch;
	std::vector<b2Contact*>& live = scratch.impacts;
	live.clear();
	if (phaseStart == false)
	{
		// Contacts past their sub-steps never come back within the step.
		for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next)
		{
			if (c->m_toiCount <= b2_maxSubSteps)
			{
				live.push_back(c);
			}
		}
		return;
	}

	// Every contact, in list order: those made since the contact update
	// (at the head of the list), then the ones it left (read where they
	// are, not copied).
	const std::vector<b2Contact*>& known = scratch.allContacts;
	b2Contact* knownHead = nullptr;
	if (scratch.contactsListed && known.empty() == false)
	{
		knownHead = known.front();
	}
	std::vector<b2Contact*>& fresh = scratch.impactFresh;
	fresh.clear();
	for (b2Contact* c = m_contactManager.m_contactList; c != knownHead; c = c->m_next)
	{
		fresh.push_back(c);
	}
	const int32 freshCount = int32(fresh.size());
	const int32 count = freshCount + (knownHead != nullptr ? int32(known.size()) : 0);

	// Every sweep starts the phase at 0, so no contact's search moves a body
	// and each contact's time of impact depends only on its own two bodies:
	// worked out here all at once, they are what the first search would
	// have worked out itself one after another, and its result is the
	// earliest of them (the first in list order among equal ones, as the
	// search takes only a strictly earlier one), found piece by piece.
	// Contacts that can never have an impact this step leave the search.
	// For the slotted search every contact gets its slot here (the reverse
	// of its place), with its time of impact if it has one.
	const bool slotted = scratch.impactSlotted;
	std::vector<int32>& outcomes = scratch.outcomes;
	outcomes.resize(size_t(count));
	if (slotted)
	{
		scratch.slotContacts.resize(size_t(count));
		scratch.slotAlpha.resize(size_t(count));
	}
	const int32 pieces = (count + kContactGrain - 1) / kContactGrain;
	std::vector<float>& pieceAlpha = scratch.pieceAlpha;
	std::vector<int32>& pieceContact = scratch.pieceContact;
	pieceAlpha.resize(size_t(pieces));
	pieceContact.resize(size_t(pieces));
	struct Pass
	{
		b2World* world;
		b2Contact* const* fresh;
		b2Contact* const* known;
		int32 freshCount;
		int32 count;
		int32* outcomes;
		float* pieceAlpha;
		int32* pieceContact;
		b2Contact** slotContacts;  // null unless slotted
		float* slotAlpha;

		b2Contact* At(int32 i) const { return i < freshCount ? fresh[i] : known[i - freshCount]; }
	} pass{this, fresh.data(), known.data(), freshCount, count, outcomes.data(), pieceAlpha.data(),
		   pieceContact.data(), slotted ? scratch.slotContacts.data() : nullptr,
		   slotted ? scratch.slotAlpha.data() : nullptr};
	// Pieces of kContactGrain contacts (the last one shorter), so that each
	// piece knows its place.
	RunInParallel(count, kContactGrain, [](void* context, int32 begin, int32 end, int32) {
		const Pass& p = *static_cast<Pass*>(context);
		float earliest = 1.0f;
		int32 earliestContact = -1;
		for (int32 i = begin; i < end; ++i)
		{
			// Written only where it changes anything (most contacts have no
			// time of impact yet, and the island phase clears its flags).
			b2Contact* c = p.At(i);
			const uint32 stale = c->m_flags & (b2Contact::e_toiFlag | b2Contact::e_islandFlag);
			if (stale != 0)
			{
				c->m_flags &= ~stale;
			}
			if (c->m_toiCount != 0)
			{
				c->m_toiCount = 0;
			}
			if (c->m_toi != 1.0f)
			{
				c->m_toi = 1.0f;
			}
			p.outcomes[i] = kImpactNotNow;
			float slot = kUnsettled;
			if (c->IsEnabled())
			{
				float alpha = 1.0f;
				p.outcomes[i] = p.world->ComputeTimeOfImpact(c, &alpha);
				if (p.outcomes[i] == kImpactComputed && alpha < earliest)
				{
					earliest = alpha;
					earliestContact = i;
				}
				slot = p.outcomes[i] == kImpactComputed ? alpha : p.outcomes[i] == kImpactNever ? kDropped : kUnsettled;
			}
			if (p.slotContacts != nullptr)
			{
				const int32 place = p.count - 1 - i;
				p.slotContacts[place] = c;
				p.slotAlpha[place] = slot;
				c->m_impactSlot = place;
			}
		}
		p.pieceAlpha[begin / kContactGrain] = earliest;
		p.pieceContact[begin / kContactGrain] = earliestContact;
	}, &pass);

	float earliest = 1.0f;
	int32 earliestContact = -1;
	for (int32 k = 0; k < pieces; ++k)
	{
		if (pieceContact[size_t(k)] >= 0 && pieceAlpha[size_t(k)] < earliest)
		{
			earliest = pieceAlpha[size_t(k)];
			earliestContact = pieceContact[size_t(k)];
		}
	}
	if (earliestContact >= 0)
	{
		*minContact = pass.At(earliestContact);
		*minAlpha = earliest;
	}

	if (slotted)
	{
		// The lowest time of each block, and whether it holds slots without
		// a time, block by block in parallel (every slot is written above);
		// then those slots, in order (there are few: only disabled contacts
		// and those between bodies at rest have none).
		const int32 blocks = (count + (1 << kBlockShift) - 1) >> kBlockShift;
		scratch.blockAlpha.resize(size_t(blocks));
		scratch.blockUnsettled.resize(size_t(blocks));
		scratch.unsettledSlots.clear();
		scratch.changedSlots.clear();
		struct BlockPass
		{
			const float* alphas;
			float* lowest;
			uint8_t* unsettled;
			int32 count;
		} blockPass{scratch.slotAlpha.data(), scratch.blockAlpha.data(), scratch.blockUnsettled.data(), count};
		RunInParallel(blocks, kBlockGrain, [](void* context, int32 first, int32 last, int32) {
			const BlockPass& p = *static_cast<BlockPass*>(context);
			for (int32 k = first; k < last; ++k)
			{
				const int32 begin = k << kBlockShift;
				const int32 end = b2Min(p.count, begin + (1 << kBlockShift));
				float lowest = kUnsettled;
				bool unsettled = false;
				for (int32 i = begin; i < end; ++i)
				{
					lowest = p.alphas[i] < lowest ? p.alphas[i] : lowest;
					unsettled = unsettled || p.alphas[i] == kUnsettled;
				}
				p.lowest[k] = lowest;
				p.unsettled[k] = unsettled ? 1 : 0;
			}
		}, &blockPass);
		const float* alphas = scratch.slotAlpha.data();
		for (int32 k = 0; k < blocks; ++k)
		{
			if (scratch.blockUnsettled[size_t(k)] == 0)
			{
				continue;
			}
			const int32 end = b2Min(count, (k + 1) << kBlockShift);
			for (int32 i = k << kBlockShift; i < end; ++i)
			{
				if (alphas[i] == kUnsettled)
				{
					scratch.unsettledSlots.push_back(i);
				}
			}
		}
		return;
	}

	for (int32 i = 0; i < count; ++i)
	{
		if (outcomes[size_t(i)] != kImpactNever)
		{
			live.push_back(pass.At(i));
		}
	}
}

void b2World::FindEarliestImpact(b2Contact** minContact, float* minAlpha)
{
	// The library's search over the contact list, over the contacts that
	// can still have an impact, in the same order.
	std::vector<b2Contact*>& live = m_stepScratch->impacts;
	size_t kept = 0;
	for (size_t i = 0; i < live.size(); ++i)
	{
		b2Contact* c = live[i];
		if (c->IsEnabled() == false)
		{
			// Enabled again only by an update, which also clears its time.
			live[kept++] = c;
			continue;
		}
		if (c->m_toiCount > b2_maxSubSteps)
		{
			continue;
		}

		float alpha = 1.0f;
		if (c->m_flags & b2Contact::e_toiFlag)
		{
			alpha = c->m_toi;
		}
		else
		{
			const int32 outcome = ComputeTimeOfImpact(c, &alpha);
			if (outcome == kImpactNever)
			{
				continue;
			}
			if (outcome != kImpactComputed)
			{
				live[kept++] = c;
				continue;
			}
		}
		live[kept++] = c;

		if (alpha < *minAlpha)
		{
			*minContact = c;
			*minAlpha = alpha;
		}
	}
	live.resize(kept);
}

void b2World::AddNewImpactContacts(b2Contact* knownHead)
{
	// New contacts go to the head of the list, newest first.
	b2StepScratch& scratch = *m_stepScratch;
	std::vector<b2Contact*>& fresh = scratch.contacts;
	fresh.clear();
	for (b2Contact* c = m_contactManager.m_contactList; c != knownHead; c = c->m_next)
	{
		fresh.push_back(c);
	}
	if (fresh.empty())
	{
		return;
	}
	if (scratch.impactSlotted == false)
	{
		std::vector<b2Contact*>& live = scratch.impacts;
		live.insert(live.begin(), fresh.begin(), fresh.end());
		return;
	}
	// At the end of the slots, the newest last; without a time yet.
	for (size_t k = fresh.size(); k-- > 0;)
	{
		b2Contact* c = fresh[k];
		const int32 place = int32(scratch.slotContacts.size());
		scratch.slotContacts.push_back(c);
		scratch.slotAlpha.push_back(kUnsettled);
		c->m_impactSlot = place;
		scratch.unsettledSlots.push_back(place);
		if (size_t(place >> kBlockShift) == scratch.blockAlpha.size())
		{
			scratch.blockAlpha.push_back(kUnsettled);
		}
	}
}

void b2World::MarkImpactChanged(b2Contact* contact)
{
	// Contacts never in the search (or out of it for good) are left alone.
	b2StepScratch& scratch = *m_stepScratch;
	const int32 place = contact->m_impactSlot;
	if (place >= 0 && size_t(place) < scratch.slotContacts.size() && scratch.slotContacts[size_t(place)] == contact &&
		scratch.slotAlpha[size_t(place)] != kDropped)
	{
		scratch.changedSlots.push_back(place);
	}
}

void b2World::FindEarliestImpactInSlots(b2Contact** minContact, float* minAlpha)
{
	// The library's search takes every contact in list order: one with a
	// time of impact kept (and still enabled, within its sub-steps) only
	// offers that time; any other is worked out, which can move a body's
	// sweep and so must happen in list order. Nothing but this phase
	// changes a contact, and the phase marks every contact it changes; so
	// only the marked contacts and those without a time are taken again,
	// in list order (descending slots), and the earliest time is found
	// through the blocks' lowest times (the first in list order among equal
	// ones, as the search keeps only a strictly earlier one).
	b2StepScratch& scratch = *m_stepScratch;
	std::vector<int32>& again = scratch.lookAgain;
	again.clear();
	again.insert(again.end(), scratch.unsettledSlots.begin(), scratch.unsettledSlots.end());
	again.insert(again.end(), scratch.changedSlots.begin(), scratch.changedSlots.end());
	std::sort(again.begin(), again.end(), [](int32 a, int32 b) { return a > b; });
	again.erase(std::unique(again.begin(), again.end()), again.end());
	scratch.changedSlots.clear();
	scratch.unsettledSlots.clear();

	std::vector<uint8_t>& blockChanged = scratch.blockChanged;
	blockChanged.assign(scratch.blockAlpha.size(), 0);
	for (int32 place : again)
	{
		float& slot = scratch.slotAlpha[size_t(place)];
		if (slot == kDropped)
		{
			continue;
		}
		b2Contact* c = scratch.slotContacts[size_t(place)];
		float alpha = kUnsettled;
		if (c->IsEnabled() == false)
		{
			alpha = kUnsettled;
		}
		else if (c->m_toiCount > b2_maxSubSteps)
		{
			alpha = kDropped;
		}
		else if (c->m_flags & b2Contact::e_toiFlag)
		{
			alpha = c->m_toi;
		}
		else
		{
			float computed = 1.0f;
			const int32 outcome = ComputeTimeOfImpact(c, &computed);
			alpha = outcome == kImpactComputed ? computed : outcome == kImpactNever ? kDropped : kUnsettled;
		}
		slot = alpha;
		blockChanged[size_t(place >> kBlockShift)] = 1;
		if (alpha == kUnsettled)
		{
			scratch.unsettledSlots.push_back(place);
		}
	}

	const int32 count = int32(scratch.slotAlpha.size());
	const int32 blocks = int32(scratch.blockAlpha.size());
	for (int32 k = 0; k < blocks; ++k)
	{
		if (blockChanged[size_t(k)] == 0)
		{
			continue;
		}
		float lowest = kUnsettled;
		const int32 end = b2Min(count, (k + 1) << kBlockShift);
		for (int32 i = k << kBlockShift; i < end; ++i)
		{
			lowest = b2Min(lowest, scratch.slotAlpha[size_t(i)]);
		}
		scratch.blockAlpha[size_t(k)] = lowest;
	}

	int32 earliestBlock = -1;
	for (int32 k = blocks - 1; k >= 0; --k)
	{
		if (scratch.blockAlpha[size_t(k)] < *minAlpha)
		{
			*minAlpha = scratch.blockAlpha[size_t(k)];
			earliestBlock = k;
		}
	}
	if (earliestBlock < 0)
	{
		return;
	}
	const int32 end = b2Min(count, (earliestBlock + 1) << kBlockShift);
	for (int32 i = end - 1; i >= earliestBlock << kBlockShift; --i)
	{
		if (scratch.slotAlpha[size_t(i)] == *minAlpha)
		{
			*minContact = scratch.slotContacts[size_t(i)];
			return;
		}
	}
}
