"""Reads a program's accessibility tree over AT-SPI, as a screen reader does."""
import time

import pyatspi

# The roles a user acts on; each must carry a name.
INTERACTIVE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_LINK,
    pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM,
}


class Node:
    """One accessible object, read once."""

    def __init__(self, accessible, path):
        self.accessible = accessible
        self.path = path
        self.role = accessible.getRole()
        self.role_name = accessible.getRoleName()
        self.name = accessible.name or ""
        self.description = accessible.description or ""
        states = accessible.getState()
        self.visible = states.contains(pyatspi.STATE_VISIBLE) and states.contains(pyatspi.STATE_SHOWING)
        self.states = states

    @property
    def interactive(self):
        # Qt marks a text that can be edited with the editable state, whatever its role.
        return self.role in INTERACTIVE_ROLES or (
            self.role == pyatspi.ROLE_TEXT and self.states.contains(pyatspi.STATE_EDITABLE))

    def selected(self):
        return self.accessible.getState().contains(pyatspi.STATE_SELECTED)

    def value(self):
        return self.accessible.queryValue().currentValue

    def press(self):
        action = self.accessible.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
                action.doAction(i)
                return
        action.doAction(0)

    def __repr__(self):
        return f'{self.role_name} "{self.name}" at {self.path}'


def walk(accessible, path="", out=None):
    """Every node under `accessible`, depth first."""
    out = [] if out is None else out
    node = Node(accessible, path)
    out.append(node)
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            walk(child, f"{path}/{node.role_name}[{i}]", out)
    return out


def application(name, timeout=20):
    """The application `name` once it shows a frame."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def wait_for(condition, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            result = condition()
        except Exception:  # a node went away while it was read
            result = None
        if result:
            return result
        time.sleep(0.2)
    return None
