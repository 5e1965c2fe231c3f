-- One call of each play-rule binding family with good, missing and
-- out-of-range arguments: {family, call, the text its error names, or
-- nil when the call goes through}. failed_binding_cases() runs them all
-- and answers the cases that did not do as listed, one a line.
binding_cases = {
  {'values', function() return game.active_entity_count(), game.play_time(), game.corner(9) end},
  {'values', function() game.position_table(1, 2, 3) end, 'position_table'},
  {'objects', function() game.teleporter_link(game.teleporter_create(1, 2, 3), 99) end},
  {'objects', function() game.teleporter_create(1, 2) end, 'teleporter_create'},
  {'objects', function() game.capture_zone_create(0, 0, 0, -1) end, 'capture_zone_create'},
  {'objects', function() return game.capture_zone_ratio(-5) end},
  {'patterns', function() game.pattern_load('vee'); return game.pattern_count('vee') end},
  {'patterns', function() game.pattern_spawn_kind(99, 'vee') end},
  {'patterns', function() game.pattern_spawn() end},
  {'records', function() game.set_record_values(1, 0.5); game.count_tally() end},
  {'records', function() game.set_record_values('a') end, 'set_record_values'},
  {'messages', function() game.show_message('PLAY_BONUS_TIME', 2); game.update_message_elements() end},
  {'messages', function() game.show_message_counted({}, 2) end, 'show_message_counted'},
  {'messages', function() game.show_message_plain('A') end, 'show_message_plain'},
  {'participants', function() game.preset_first(-1); game.send_participants_value(1) end},
  {'participants', function() game.send_opponents_value(); return game.participant_position(1e12) end},
  {'counts', function() return game.count_entities(), game.count_marked(), game.collectible_total() end},
  {'awards', function() game.award_a(-1); game.award_short() end},
  {'events', function() game.bonus_time(1e9); game.post_spawn(2) end},
  {'events', function() game.post_spawn_at(1, 2) end, 'post_spawn_event_at'},
  {'teams', function() return game.own_team_score(), game.opponents(), game.counter_total_all() end},
  {'context', function() game.notify_listeners(nil); return game.last_step(), game.play_field_name() end},
  {'context', function() game.focus_event(1, 'x') end, 'focus_event'},
}
function failed_binding_cases()
  local failed = {}
  for i, c in ipairs(binding_cases) do
    local ok, err = pcall(c[2])
    local as_listed = (c[3] == nil and ok) or (c[3] ~= nil and not ok and string.find(err, c[3], 1, true))
    if not as_listed then failed[#failed + 1] = c[1] .. ' ' .. i .. ': ' .. tostring(err) end
  end
  return table.concat(failed, '\n')
end
