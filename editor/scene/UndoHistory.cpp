/*
 * Moves shared commands between two queues: Undo applies a command's earlier values and shifts it
 * to the redo queue, and Redo does the reverse. A command must be built after its entity has
 * changed, because the constructor reads the later values from the entity itself. That is why
 * Execute, called by Push, has nothing to do.
 */
#include "editor/scene/UndoHistory.h"

#include <algorithm>
#include <utility>

#include "editor/scene/Entity.h"

EntityTransform EntityTransform::Of(const cEntity& entity)
{
    return {entity.GetX(), entity.GetY(), entity.GetWidth(), entity.GetHeight(), entity.GetAngle(),
            entity.GetDepth()};
}

void EntityTransform::ApplyTo(cEntity& entity) const
{
    entity.SetSize(width, height);
    entity.SetAngle(angle);
    entity.SetPosition(x, y);
    entity.SetDepth(depth);
}

EditorCommand::EditorCommand(cEntity* changed, float beforeX, float beforeY, float beforeWidth, float beforeHeight,
                             float beforeAngle, int beforeDepth)
    : entity(changed), before{beforeX, beforeY, beforeWidth, beforeHeight, beforeAngle, beforeDepth}
{
    if (entity)
        after = EntityTransform::Of(*entity);
}

void EditorCommand::Undo()
{
    if (entity)
        before.ApplyTo(*entity);
}

void EditorCommand::Redo()
{
    if (entity)
        after.ApplyTo(*entity);
}

void cUndoHistory::Push(Command command)
{
    if (!command)
        return;
    // A new change starts from the present state, so commands undone earlier no longer follow from
    // it.
    redoQueue.clear();
    command->Execute();
    undoQueue.push_back(std::move(command));
}

void cUndoHistory::Undo()
{
    if (undoQueue.empty())
        return;
    Command command = undoQueue.back();
    command->Undo();
    redoQueue.push_back(command);
    undoQueue.pop_back();
}

void cUndoHistory::Redo()
{
    if (redoQueue.empty())
        return;
    Command command = redoQueue.back();
    command->Redo();
    undoQueue.push_back(command);
    redoQueue.pop_back();
}

void cUndoHistory::Clear()
{
    redoQueue.clear();
    undoQueue.clear();
}

void cUndoHistory::Forget(const cEntity* entity)
{
    // Compares addresses only and keeps the order of the rest: forgetting A in the queue A, B, A
    // leaves B.
    auto refersTo = [entity](const Command& command) { return command->GetEntity() == entity; };
    redoQueue.erase(std::remove_if(redoQueue.begin(), redoQueue.end(), refersTo), redoQueue.end());
    undoQueue.erase(std::remove_if(undoQueue.begin(), undoQueue.end(), refersTo), undoQueue.end());
}

cUndoHistory& GetUndoHistory()
{
    static cUndoHistory history;
    return history;
}
