extends Logger
## Keeps every error that the engine reports while it is installed, as the text that the engine
## prints after "ERROR: " or "SCRIPT ERROR: ". Errors may come from any thread.

var _mutex := Mutex.new()
var _texts: PackedStringArray = []


func _log_error(_function: String, _file: String, _line: int, code: String, rationale: String,
		_editor_notify: bool, _error_type: int, _script_backtrace: Array[ScriptBacktrace]) -> void:
	_mutex.lock()
	_texts.append(rationale if rationale != "" else code)
	_mutex.unlock()


func _log_message(_message: String, _error: bool) -> void:
	pass


## The errors reported since the last take, oldest first; forgets them.
func take() -> PackedStringArray:
	_mutex.lock()
	var texts := _texts
	_texts = PackedStringArray()
	_mutex.unlock()
	return texts
