#pragma once
// Undo and redo of an entity's transform: position, size, angle and depth.
// Each change is one EditorCommand holding the entity and its values
// before and after; the history keeps an undo and a redo queue, newest at
// the back. Commands point at entities they do not own, so whoever
// destroys an entity first purges its commands (cUndoHistory::Forget).

#include <deque>
#include <memory>

class cEntity;

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
};

/// A transform of one entity, before and after.
struct EntityTransform {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float angle = 0;
    int depth = 0;

    /// The entity's transform as it stands, read through its operations.
    static EntityTransform Of(const cEntity& entity);
    /// Size, then angle, then position, then depth: a resize about the
    /// centre ends at the remembered top-left corner.
    void ApplyTo(cEntity& entity) const;
};

class EditorCommand : public ICommand {
public:
    /// Keeps the values before and reads the values after from the entity.
    EditorCommand(cEntity* entity, float beforeX, float beforeY, float beforeWidth, float beforeHeight,
                  float beforeAngle, int beforeDepth);

    void Execute() override {}
    void Undo() override;
    void Redo() override;

    cEntity* GetEntity() const { return entity; }
    const EntityTransform& GetBefore() const { return before; }
    const EntityTransform& GetAfter() const { return after; }

private:
    cEntity* entity;
    EntityTransform after;
    EntityTransform before;
};

class cUndoHistory {
public:
    using Command = std::shared_ptr<EditorCommand>;

    /// Empties the redo queue, executes the command and keeps it for undo.
    void Push(Command command);
    void Undo();
    void Redo();
    bool CanUndo() const { return !undoQueue.empty(); }
    bool CanRedo() const { return !redoQueue.empty(); }
    /// Releases every redo command, then every undo command.
    void Clear();
    /// Drops every command of that entity, which is about to go.
    void Forget(const cEntity* entity);

    const std::deque<Command>& GetUndoQueue() const { return undoQueue; }
    const std::deque<Command>& GetRedoQueue() const { return redoQueue; }

private:
    std::deque<Command> undoQueue;
    std::deque<Command> redoQueue;
};

/// The editor's one history, for the whole run.
cUndoHistory& GetUndoHistory();
